#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "shared/GameLayers.h"

int main(int argc, char** argv) {
    // The layers scenes, templates and test tables name; set once, as the game does at start-up,
    // and before the tables are built.
    GameLayers::Register();
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never touch the player's real data folder.
    auto dir = std::filesystem::temp_directory_path() /
               ("pondlet-tests-" + std::to_string(static_cast<long>(::getpid())));
    engine::Application::SetPersistentDataPath(dir);
    engine::Application::runMode = engine::RunMode::Headless;
    engine::Debug::SetMinimumLevel(engine::LogLevel::Warning);
    int rc = RUN_ALL_TESTS();
    engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
