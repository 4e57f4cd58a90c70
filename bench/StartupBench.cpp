// Start-up to the first frame of the map a player can tap: the start-up scene with its managers,
// the records loaded from a fresh data folder, the loading screen and the map scene built with
// its markers, menus and boxes. The loading ring's own three seconds are left out (it fills at
// once here); the target is half a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/StartupFlow.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "map/LevelsMap.h"
#include "map/Loading.h"
#include "shared/GameLayers.h"
#include "shared/ServiceSettings.h"

using namespace engine;

namespace {

constexpr int kMaxFrames = 600;

void BM_StartupToInteractiveMap(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "pondlet-startup-bench";
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const auto start = std::chrono::steady_clock::now();
        Application::runMode = RunMode::Headless;
        Application::SetPersistentDataPath(data);
        Core::Config::ServiceSettings::Set({});
        Random::InitState(1);
        GameLayers::Register();
        Time::Reset();
        InputSystem::Ensure();
        PhysicsSystem::Ensure();
        AudioSystem::Ensure();
        RenderSystem::Install(RunMode::Headless);
        EventSystem::Install();
        StartupFlow::nextScene = "map";
        Loading::minimumSeconds = 0.0f;
        SceneManager::LoadSceneNow("startup");
        frames = 0;
        // The map is interactive once its scene has run a frame with the markers in place.
        bool mapFrame = false;
        while (frames < kMaxFrames && !mapFrame) {
            mapFrame = SceneManager::activeSceneName() == "map" && LevelsMap::instance();
            Engine::Frame(Time::fixedDeltaTime);
            ++frames;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!mapFrame) state.SkipWithError("the map never opened");
        Engine::Shutdown();
    }
    state.counters["frames"] = frames;
    Loading::minimumSeconds = Loading::kDefaultSeconds;
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_StartupToInteractiveMap)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
