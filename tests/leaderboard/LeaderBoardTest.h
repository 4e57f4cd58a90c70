#pragma once
// Fixture for the leaderboard client: the storage fixture, the client's state forgotten before
// and after, and helpers that run frames until every request and its answer are done.
#include <sys/stat.h>

#include <string>

#include "economy/storage/StorageTest.h"
#include "engine/Http.h"
#include "engine/MainThreadQueue.h"
#include "leaderboard/LeaderBoardApiCaller.h"
#include "leaderboard/LeaderBoardConfig.h"
#include "leaderboard/LeaderBoardManager.h"

class LeaderBoardTest : public StorageTest {
  protected:
    using Api = Core::Leaderboard::Script::Services::LeaderBoardApiCaller;
    using Config = Core::Leaderboard::Script::Services::LeaderBoardConfig;
    using Manager = Core::Leaderboard::Script::Services::LeaderBoardManager;

    void SetUp() override {
        StorageTest::SetUp();
        Api::Reset();
        Config::ResetWeeklyNames();
    }
    void TearDown() override {
        Settle();
        const std::string token = Api::StoredUser().data.user.token;
        if (!token.empty()) {
            EXPECT_EQ(LogsContaining(token), 0) << "the token reached a log line";
        }
        StorageTest::TearDown();
        engine::Http::WaitForAll();
        engine::MainThreadQueue::Global().Drain();
        Api::Reset();
        Config::ResetWeeklyNames();
    }

    void UseService(const std::string& baseUrl) {
        Core::Config::ServiceSettings s;
        s.leaderboardBaseUrl = baseUrl;
        Core::Config::ServiceSettings::Set(s);
    }

    /// Runs frames until no request is in flight and no answer waits to be handled.
    void Settle() {
        for (int i = 0; i < 200; ++i) {
            engine::Http::WaitForAll();
            Frames(1);
            if (engine::Http::InFlight() == 0 && !Api::IsRegistering()) {
                Frames(1);
                if (engine::Http::InFlight() == 0) return;
            }
        }
        ADD_FAILURE() << "the leaderboard requests did not settle";
    }

    /// The persistent managers with the leaderboard's, records loaded and start-up settled.
    Core::Storage::DataManager* StartGame() {
        auto* object = engine::GameObject::Create("Managers");
        object->AddComponent<Core::Storage::MainThreadManager>();
        auto* data = object->AddComponent<Core::Storage::DataManager>();
        manager = object->AddComponent<Manager>();
        managers = object;
        for (int i = 0; i < 20 && !data->IsLoaded(); ++i)
            Frames(1);
        EXPECT_TRUE(data->IsLoaded());
        Settle();
        return data;
    }
    void StopGame() {
        engine::GameObject::Destroy(managers);
        Frames(1);
        Core::Storage::MainThreadManager::Drain();
        managers = nullptr;
        manager = nullptr;
    }

    unsigned ModeOf(const std::string& name) const {
        struct stat st {};
        if (::stat(PathOf(name).c_str(), &st) != 0) return 0;
        return st.st_mode & 0777;
    }

    engine::GameObject* managers = nullptr;
    Manager* manager = nullptr;
};
