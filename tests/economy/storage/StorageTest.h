/*
 * Gives each test its own folder under the system temp directory and makes it the game's
 * persistent data path for the length of that test. SetUp moves the path, empties the service
 * settings, fixes the clock and captures the log; TearDown destroys the managers while the path
 * still points at the test folder, then puts the old path back and deletes the folder. The file
 * helpers work by name inside that folder, so a test can plant a save, start the managers and look
 * at what they wrote.
 */
#pragma once
// Fixture for the save records and the services around them: a fresh data folder, a fixed
// "now", every online service off, and the log captured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/storage/DataManager.h"
#include "economy/storage/DataStorage.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shared/Clock.h"
#include "shared/LocalDateTime.h"
#include "shared/MainThreadManager.h"
#include "shared/ServiceSettings.h"
#include "support/EngineTest.h"

class StorageTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Read before the path is moved, since TearDown needs the old value.
        savedData_ = engine::Application::persistentDataPath();
        // The process number separates test programs running at the same time, the counter
        // separates tests within one program.
        data_ =
            std::filesystem::temp_directory_path() /
            ("pondlet-storage-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
        std::filesystem::remove_all(data_);
        engine::Application::SetPersistentDataPath(data_);
        Core::Config::ServiceSettings::Set({});
        SetNow({2025, 3, 7, 10, 0, 0});
        Core::Storage::MainThreadManager::Drain();
        engine::Debug::SetSink([this](engine::LogLevel level, const std::string& message) {
            std::lock_guard<std::mutex> lock(logMutex_);
            logs_.emplace_back(level, message);
        });
    }

    void TearDown() override {
        EngineTest::TearDown();  // destroys the managers, which write what is pending
        // Runs after the managers are gone and before the path changes back, so work they queued
        // still meets the test folder.
        Core::Storage::MainThreadManager::Drain();
        engine::Application::SetPersistentDataPath(savedData_);
        std::error_code ec;
        // With an error code a failed removal does not throw out of TearDown.
        std::filesystem::remove_all(data_, ec);
    }

    void SetNow(const Core::Storage::LocalDateTime& local) {
        const auto at = local.ToTimePoint();
        // The time point is captured by value because the source outlives this call; time stands
        // still until the next SetNow.
        Core::Storage::Clock::SetSource([at] { return at; });
    }

    std::filesystem::path PathOf(const std::string& name) const { return data_ / name; }
    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }
    // A missing file reads as an empty string, so check Exists when the difference matters;
    // ReadJson throws on it, as empty text is not JSON.
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
    nlohmann::json ReadJson(const std::string& name) const {
        return nlohmann::json::parse(ReadFile(name));
    }
    /// Files of the data folder whose names start with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(data_))
            if (e.path().filename().string().starts_with(prefix))
                out.push_back(e.path().filename().string());
        return out;
    }

    /// Messages logged at `level` or above that contain `part`.
    int LogsContaining(const std::string& part,
                       engine::LogLevel level = engine::LogLevel::Info) const {
        std::lock_guard<std::mutex> lock(logMutex_);
        int n = 0;
        // Adds 1 for a message that passes both tests and 0 otherwise.
        for (auto& [l, m] : logs_)
            n += l >= level && m.find(part) != std::string::npos;
        return n;
    }

    /// The persistent managers of the start-up scene.
    Core::Storage::DataManager* StartManagers(const std::string& name = "Managers") {
        auto* object = engine::GameObject::Create(name);
        object->AddComponent<Core::Storage::MainThreadManager>();
        return object->AddComponent<Core::Storage::DataManager>();
    }

    std::filesystem::path data_;

  private:
    // Shared by all fixture objects, because GoogleTest builds a new one for each test.
    static inline int counter_ = 0;
    std::filesystem::path savedData_;
    mutable std::mutex logMutex_;
    std::vector<std::pair<engine::LogLevel, std::string>> logs_;
};
