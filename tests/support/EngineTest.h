#pragma once
// Fixture for tests that use the engine: every test starts from an empty world at time 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        if (!tempAssets_.empty()) {
            engine::Application::SetAssetsPath(savedAssets_);
            std::error_code ec;
            std::filesystem::remove_all(tempAssets_, ec);
        }
        engine::Resources::ClearCache();
    }

    static void Reset() {
        engine::Tweens::KillAll();
        engine::World::Get().ClearAll();
        engine::Routines::Clear();
        engine::MainThreadQueue::Global().Drain();
        engine::Time::Reset();
    }

    /// Switches to a fresh asset folder for this test and writes `text` at `relativePath` in it.
    void WriteAsset(const std::string& relativePath, const std::string& text) {
        if (tempAssets_.empty()) {
            savedAssets_ = engine::Application::assetsPath();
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
        engine::Resources::ClearCache();
    }

    static void Frames(int n) { engine::Engine::RunFrames(n); }

  private:
    static inline int counter_ = 0;
    std::filesystem::path savedAssets_, tempAssets_;
};
