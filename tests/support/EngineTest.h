#pragma once
// Fixture for tests that use the engine: every test starts from the state of a fresh process (an
// empty world at time 0, no systems, empty caches, every global at its start-up value) and leaves
// the process that way, whatever order the tests run in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedAssets_ = engine::Application::assetsPath();
        savedData_ = engine::Application::persistentDataPath();
        savedMode_ = engine::Application::runMode;
        savedLog_ = engine::Debug::MinimumLevel();
        engine::Engine::Reset();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Application::SetAssetsPath(savedAssets_);
        engine::Application::SetPersistentDataPath(savedData_);
        engine::Application::runMode = savedMode_;
        engine::Debug::SetMinimumLevel(savedLog_);
        if (!tempAssets_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(tempAssets_, ec);
        }
    }

    /// Switches to a fresh asset folder for this test and writes `text` at `relativePath` in it.
    void WriteAsset(const std::string& relativePath, const std::string& text) {
        if (tempAssets_.empty()) {
            tempAssets_ =
                std::filesystem::temp_directory_path() /
                ("pondlet-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
            // A folder left by a crashed run with the same process number may hold links into
            // the real assets: start from nothing (links are removed, never followed).
            std::error_code ec;
            std::filesystem::remove_all(tempAssets_, ec);
            std::filesystem::create_directories(tempAssets_);
            engine::Application::SetAssetsPath(tempAssets_);
        }
        auto file = tempAssets_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        engine::Engine::ClearCaches();
    }

    static void Frames(int n) { engine::Engine::RunFrames(n); }

  private:
    static inline int counter_ = 0;
    std::filesystem::path savedAssets_, savedData_, tempAssets_;
    engine::RunMode savedMode_ = engine::RunMode::Headless;
    engine::LogLevel savedLog_ = engine::LogLevel::Warning;
};
