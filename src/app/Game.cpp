#include "app/Game.h"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace engine;

int Game::Main(int argc, char** argv) {
    std::string error;
    auto options = RunOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "pondlet: %s\n%s", error.c_str(), RunOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(RunOptions::Usage(), stdout);
        return 0;
    }
    return Run(*options);
}

int Game::Run(const RunOptions& o) {
    Application::runMode = o.headless ? RunMode::Headless : RunMode::Window;
    Application::isDev = o.dev;
    if (!o.dataDir.empty()) Application::SetPersistentDataPath(o.dataDir);
    if (!o.assets.empty()) Application::SetAssetsPath(o.assets);
    Random::InitState(o.seed);
    int frames = o.frames >= 0 ? o.frames : 600;
    try {
        SceneManager::LoadSceneNow("startup");
        Engine::RunFrames(frames);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pondlet: %s\n", e.what());
        Engine::Shutdown();
        return 1;
    }
    std::printf(
        "pondlet: ran %d frames (%.1f s of game time) of scene '%s' headless; %d routines "
        "running\n",
        frames, Time::time, SceneManager::activeSceneName().c_str(), Routines::RunningCount());
    Engine::Shutdown();
    return 0;
}
