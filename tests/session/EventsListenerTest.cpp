/*
 * Checks which session events are written to the events file, and in what form. Each case counts
 * the lines in the file, raises one event while the listener is active and once more after its
 * object is switched off, then counts again. An event that is sent must add exactly one line,
 * holding its name and the level number, and the others must add none.
 */
#include "session/EventsListener.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/storage/DataStorage.h"
#include "engine/GameObject.h"
#include "session/LevelManager.h"
#include "support/EngineTest.h"
#include "support/RowName.h"

using namespace engine;

namespace {

// Parses one JSON value per line and skips blank lines. A file that does not exist yet gives an
// empty list, while a malformed line throws and fails the test.
std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(Core::Storage::DataStorage::GetFilePath(EventsListener::EventsFile));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

struct Sent {
    const char* name;  ///< the event raised
    // Points at a static event of LevelManager, which outlives the row.
    GameStateEvents* event;
    std::string sent;  ///< the custom event sent; empty: none
};

class EventsListenerSends : public EngineTest, public testing::WithParamInterface<Sent> {};

TEST_P(EventsListenerSends, TheLevelUnderTheEventsOwnName) {
    LevelManager session;  // only publishes the level number
    session.currentLevel = 7;
    LevelManager::Instance = &session;
    GameObject* g = GameObject::Create("Listener");
    g->AddComponent<EventsListener>();
    // Counted after the listener exists, so lines already in the file, or written as it starts, do
    // not count as the event's.
    const size_t before = Lines().size();

    GetParam().event->Invoke();
    g->SetActive(false);
    GetParam().event->Invoke();  // no longer listening

    auto lines = Lines();
    // Cleared before the assertion that can leave the test early, because Instance would otherwise
    // keep pointing at a local object that is gone.
    LevelManager::Instance = nullptr;
    if (GetParam().sent.empty()) {
        EXPECT_EQ(lines.size(), before);
        return;
    }
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back()["event"], GetParam().sent);
    // The event's name is also the key of its parameter, so OnWin on level 7 sends {"OnWin": 7}.
    EXPECT_EQ(lines.back()["params"], (nlohmann::json{{GetParam().sent, 7}}));
}

INSTANTIATE_TEST_SUITE_P(Events, EventsListenerSends,
                         testing::Values(Sent{"OnEnterGame", &LevelManager::OnEnterGame,
                                              "OnEnterGame"},
                                         Sent{"OnWin", &LevelManager::OnWin, "OnWin"},
                                         Sent{"OnLose", &LevelManager::OnLose, "OnLose"},
                                         Sent{"OnMapState", &LevelManager::OnMapState, ""},
                                         Sent{"OnLevelLoaded", &LevelManager::OnLevelLoaded, ""},
                                         Sent{"OnStartPlay", &LevelManager::OnStartPlay, ""},
                                         Sent{"OnNextMove", &LevelManager::OnNextMove, ""}),
                         RowName());

}  // namespace
