/*
 * Drives a whole level session through its states and checks what each change does to menus,
 * events, time, score and the player's records. The fixture writes small level files and scenes,
 * loads one by name, and then steers the manager found there by state changes, events, keys or
 * frames. Score, the events, the time scale and Instance are static and outlive a scene, so the
 * tests set, clear or read them again around a load. The last tests check pure helpers: level
 * numbers, screen ratios and state names.
 */
#include "session/CameraSizing.h"
#include "session/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/ICollectable.h"
#include "board/IDestroyableComponent.h"
#include "economy/storage/DataManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Image.h"
#include "session/CrossSceneVariables.h"
#include "support/BallTemplates.h"
#include "support/LevelTest.h"
#include "support/RowName.h"

using namespace engine;
using Core::Storage::DataManager;
using nlohmann::json;

namespace {

/// A diamond on its way to the HUD: collected, not yet counted.
class FlyingDiamond : public Component, public ICollectable {
  public:
    // Reports itself as collected while the manager's count has not gone up, which is the state
    // the win check has to wait for.
    bool IsCollected() override { return true; }
    void Collect() override {}
};

// The children default to an empty array, so the field is a list even for a leaf.
json Child(const std::string& name, bool active, json children = json::array()) {
    return {{"name", name}, {"active", active}, {"children", std::move(children)}};
}
// Children written in braces: a json from one braced element is that element under clang, an
// array of it under GCC, so the list is made explicit.
json Child(const std::string& name, bool active, std::initializer_list<json> children) {
    json list = json::array();
    for (const json& c : children)
        list.push_back(c);
    // The list is a json value here, so this call picks the overload above and does not recurse.
    return Child(name, active, std::move(list));
}

/// What the session looks up in every scene, without the art.
json SessionScene(bool withLoader) {
    json stars = json::array();
    for (int i = 1; i <= 3; ++i) {
        std::string n = std::to_string(i);
        // The inner Anim object starts active, so that the prepare test can see it being switched
        // off.
        stars.push_back(Child("Star" + n, true, {Child("Star" + n + "Anim", true)}));
    }
    // The menus start switched off, so any that is active later was opened by the session. The
    // names and nesting are the paths under which At and the manager look for them.
    json objects = {
        Child("CanvasGlobal", true,
              {Child("Loading", false), Child("MenuFailed", false), Child("MenuComplete", false),
               Child("Tutorial", false), Child("MenuPause", false), Child("MenuPreGameOver", false),
               Child("SuggestRatingDialog", false)}),
        Child("LevelUI", true,
              {Child("Canvas", true,
                     {Child("PreCompleteBanner", false),
                      Child("SafeArea", true,
                            {Child("Panel", true,
                                   {Child("Panel", true, {Child("Stars", true, stars)})})})})}),
        Child("Level", true, {Child("Canvas", true, {Child("PrePlay", false)})}),
        {{"name", "Session"}, {"components", {{{"type", "LevelManager"}, {"Level", "/Level"}}}}}};
    // Only the level scenes get a LevelSettings object; the map is written without one.
    if (withLoader)
        objects.push_back({{"name", "Board"}, {"components", {{{"type", "LevelSettings"}}}}});
    return {{"objects", objects}};
}

// Runs parallel to kEvents: the same index must mean the same event in both, because the
// subscriptions take the name by the event's index.
const char* kEventNames[] = {"OnMapState", "OnEnterGame",    "OnLevelLoaded",
                             "OnMenuPlay", "OnMenuComplete", "OnStartPlay",
                             "OnWin",      "OnLose",         "OnNextMove"};
GameStateEvents* kEvents[] = {
    &LevelManager::OnMapState, &LevelManager::OnEnterGame,    &LevelManager::OnLevelLoaded,
    &LevelManager::OnMenuPlay, &LevelManager::OnMenuComplete, &LevelManager::OnStartPlay,
    &LevelManager::OnWin,      &LevelManager::OnLose,         &LevelManager::OnNextMove};

// Prepares five levels, their scenes, the player's records and a log of the events raised, so a
// test only has to load a scene and act.
class LevelManagerTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Read before this set-up writes any asset, then copied into the test's own folder, so the
        // costs and products are those of the real settings.
        auto settings =
            Resources::ReadText(Application::assetsPath() / "Settings/GameSettingsScriptable.json");
        ASSERT_TRUE(settings);
        WriteAsset("Settings/GameSettingsScriptable.json", *settings);
        // Levels 1 and 2 have no scene. They are there because the last level is found by counting
        // from 1 without a gap, which gives 5.
        WriteLevel(1, {});
        WriteLevel(2, {});
        // The level most tests use: 12 moves, 3 diamonds, and stars at 100, 500 and 1000 points.
        // Many expected values below rest on these numbers.
        WriteLevel(3, {{"Collect", 3}, {"Moves", 12}, {"Stars", {100, 500, 1000}}});
        WriteLevel(4, {{"Tutorial", 2}});
        WriteLevel(5, {{"Collect", 2}, {"Moves", 1}});
        for (int n : {3, 4, 5})
            WriteAsset("Scenes/level" + std::to_string(n) + ".json", SessionScene(true).dump());
        WriteAsset("Scenes/map.json", SessionScene(false).dump());
        WriteAsset("Scenes/empty.json", R"({"objects": []})");

        // The records without their start-up: disabled, the manager never loads from disk.
        records = GameObject::Create("DataManager")->AddComponent<DataManager>();
        records->SetEnabled(false);
        // The reset drops these subscriptions with every other.
        for (size_t i = 0; i < std::size(kEvents); ++i)
            kEvents[i]->Subscribe([this, i] { raised.push_back(kEventNames[i]); });
    }
    void TearDown() override {
        // A stored preference outlives the reset.
        Preferences::DeleteKey("OpenLevelTest");
        LevelTest::TearDown();
    }

    void WriteLevel(int n, json fields) {
        WriteAsset("Levels/level" + std::to_string(n) + ".json", fields.dump());
    }
    // Finds an object by path even if it is inactive. "Level/Canvas/PrePlay" looks up the root
    // "Level" and then "Canvas/PrePlay" below it; a path without a slash is the root itself. A
    // missing root gives null.
    static GameObject* At(const std::string& path) {
        size_t slash = path.find('/');
        GameObject* root = GameObject::FindIncludingInactive(path.substr(0, slash));
        return root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
    }

    DataManager* records = nullptr;
    // Names of the raised events in order. Loading a scene adds to it, so tests that check a later
    // step clear it first.
    std::vector<std::string> raised;
};

TEST_F(LevelManagerTest, ALevelSceneIsPreparedOnItsFirstFrame) {
    // The score is static and survives a scene load, so a value left here shows that preparing a
    // level sets it back to zero.
    LevelManager::Score = 77;
    LevelManager* lm = LoadLevel("level3");
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(lm->gameStatus(), GameState::PrepareGame);
    EXPECT_EQ(raised, std::vector<std::string>{"OnEnterGame"});
    EXPECT_EQ(lm->currentLevel, 3);
    EXPECT_EQ(lm->Limit(), 12);
    EXPECT_EQ(lm->TotalCollect(), 3);
    EXPECT_EQ(lm->target, Target::DIAMONDS);
    EXPECT_EQ(lm->limitType, LIMIT::MOVES);
    EXPECT_EQ((std::vector<int>{lm->star1, lm->star2, lm->star3}),
              (std::vector<int>{100, 500, 1000}));
    EXPECT_EQ(LevelManager::Score, 0);
    EXPECT_EQ(lm->lastLevel, 5);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(At("LevelUI/Canvas/SafeArea/Panel/Panel/Stars/Star" + std::to_string(i) +
                        "/Star" + std::to_string(i) + "Anim")
                         ->activeSelf());
    // Copied by name from the settings asset.
    GameSettingsScriptable settings = GameSettingsScriptable::Load();
    EXPECT_EQ(lm->FailedCost, settings.FailedCost);
    EXPECT_EQ(lm->ExtraFailedMoves, settings.ExtraFailedMoves);
    EXPECT_EQ(lm->gemsProducts.size(), settings.gemsProducts.size());
}

// Two star scores where three are needed. On the first frame the error is logged and the session
// goes on unprepared, while a direct call to LoadLevel lets the same error out.
TEST_F(LevelManagerTest, ALevelThatCannotBeReadIsNotPreparedAndTheLogNamesTheFile) {
    WriteLevel(6, {{"Stars", {100, 500}}});
    WriteAsset("Scenes/level6.json", SessionScene(true).dump());
    std::vector<std::string> errors;
    Debug::SetSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) errors.push_back(m);
    });
    LevelManager* lm = LoadLevel("level6");
    // The sink refers to the local list, so it is taken away as soon as the load is done.
    Debug::SetSink(nullptr);
    // The state alone does not show the failure, since a healthy level is in PrepareGame too. The
    // missing OnEnterGame does.
    EXPECT_EQ(lm->gameStatus(), GameState::PrepareGame);
    EXPECT_TRUE(raised.empty()) << "OnEnterGame raised for a broken level";
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("level6.json"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("Stars"), std::string::npos) << errors.back();
    EXPECT_THROW(lm->LoadLevel(6), AssetError);
}

// What entering one state must cause. Whatever a row leaves empty, zero or negative is checked as
// not happening.
struct EntryCase {
    std::string name;
    int level;
    GameState state;
    // Differs from state where the entry moves straight on: Tutorial on a level without one ends
    // in Playing.
    GameState after;
    std::string activated;  ///< the object the entry switches on; empty: none
    std::vector<std::string> events;
    float timeScale;  ///< expected afterwards, from 0.5 before; negative: unchanged
    int heartsSpent;
    int gamesPlayed;
};

class LevelManagerStateEntry : public LevelManagerTest,
                               public testing::WithParamInterface<EntryCase> {};

TEST_P(LevelManagerStateEntry, ActivatesRaisesAndRecords) {
    const EntryCase& c = GetParam();
    LevelManager* lm = LoadLevel("level" + std::to_string(c.level));
    ASSERT_NE(lm, nullptr);
    // Drops the OnEnterGame raised by the load, so only events of the state change remain.
    raised.clear();
    // Neither 0 nor 1, the values a state may set, so a time scale left alone can be told from one
    // that was written.
    Time::timeScale = 0.5f;
    // The records are compared as differences, so the test does not depend on what a new player
    // starts with.
    const int hearts = records->UserInventory.HeartCounter;
    const int played = records->UserPlaying.GamePlayed;
    const std::vector<std::string> menus = {
        "CanvasGlobal/Loading",        "CanvasGlobal/MenuFailed", "CanvasGlobal/MenuComplete",
        "CanvasGlobal/Tutorial",       "CanvasGlobal/MenuPause",  "Level/Canvas/PrePlay",
        "CanvasGlobal/MenuPreGameOver"};

    // No frame runs after this, so everything a row expects must happen within the call.
    lm->SetGameStatus(c.state);

    EXPECT_EQ(lm->gameStatus(), c.after);
    EXPECT_EQ(raised, c.events);
    // Each menu must be active exactly when the row names it, which also catches a second menu
    // opened by mistake. An empty name matches none of them.
    for (const std::string& path : menus)
        EXPECT_EQ(At(path)->activeSelf(), path == c.activated) << path;
    EXPECT_FLOAT_EQ(Time::timeScale, c.timeScale < 0 ? 0.5f : c.timeScale);
    EXPECT_EQ(hearts - records->UserInventory.HeartCounter, c.heartsSpent);
    EXPECT_EQ(records->UserPlaying.GamePlayed - played, c.gamesPlayed);
}

// Only GameOver costs a heart and counts a game played. Pause sets the time scale to 0; Playing,
// WaitAfterClose and the tutorial that falls through to play set it to 1; the other states leave
// it at 0.5.
INSTANTIATE_TEST_SUITE_P(
    States, LevelManagerStateEntry,
    testing::Values(
        EntryCase{"GameOver",
                  3,
                  GameState::GameOver,
                  GameState::GameOver,
                  "CanvasGlobal/MenuFailed",
                  {"OnLose"},
                  -1,
                  1,
                  1},
        EntryCase{"Win",
                  3,
                  GameState::Win,
                  GameState::Win,
                  "CanvasGlobal/MenuComplete",
                  {"OnMenuComplete", "OnWin"},
                  -1,
                  0,
                  0},
        EntryCase{"WaitForPopup",
                  3,
                  GameState::WaitForPopup,
                  GameState::WaitForPopup,
                  "Level/Canvas/PrePlay",
                  {"OnLevelLoaded"},
                  -1,
                  0,
                  0},
        EntryCase{"TutorialWithoutOne",
                  3,
                  GameState::Tutorial,
                  GameState::Playing,
                  "",
                  {"OnStartPlay"},
                  1,
                  0,
                  0},
        EntryCase{"TutorialOfTheLevel",
                  4,
                  GameState::Tutorial,
                  GameState::Tutorial,
                  "CanvasGlobal/Tutorial",
                  {},
                  -1,
                  0,
                  0},
        EntryCase{
            "Playing", 3, GameState::Playing, GameState::Playing, "", {"OnStartPlay"}, 1, 0, 0},
        EntryCase{"Pause", 3, GameState::Pause, GameState::Pause, "", {}, 0, 0, 0},
        EntryCase{"WaitAfterClose",
                  3,
                  GameState::WaitAfterClose,
                  GameState::WaitAfterClose,
                  "",
                  {},
                  1,
                  0,
                  0},
        EntryCase{"PreFailed",
                  3,
                  GameState::PreFailed,
                  GameState::PreFailed,
                  "CanvasGlobal/MenuPreGameOver",
                  {},
                  -1,
                  0,
                  0},
        EntryCase{"WaitBeforeWin",
                  3,
                  GameState::WaitBeforeWin,
                  GameState::WaitBeforeWin,
                  "",
                  {},
                  -1,
                  0,
                  0},
        EntryCase{"RegenLevel", 3, GameState::RegenLevel, GameState::RegenLevel, "", {}, -1, 0, 0}),
    [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// Coming back from a pause enters Playing a second time, and that must not count as a new start.
TEST_F(LevelManagerTest, StartPlayIsRaisedOnlyWhenPlayFirstBegins) {
    LevelManager* lm = LoadLevel("level3");
    raised.clear();
    lm->SetGameStatus(GameState::Playing);
    lm->SetGameStatus(GameState::Pause);
    lm->SetGameStatus(GameState::Playing);
    EXPECT_EQ(raised, std::vector<std::string>{"OnStartPlay"});
}

TEST_F(LevelManagerTest, WinRaisesMenuCompleteBeforeTheMenuOpensAndWinAfter) {
    LevelManager* lm = LoadLevel("level3");
    std::vector<bool> menuOpen;
    // The listener records whether the menu is open at the moment of the event, so the result
    // {false, true} proves the order and not just that both were raised.
    auto a = LevelManager::OnMenuComplete.Subscribe(
        [&] { menuOpen.push_back(At("CanvasGlobal/MenuComplete")->activeSelf()); });
    auto b = LevelManager::OnWin.Subscribe(
        [&] { menuOpen.push_back(At("CanvasGlobal/MenuComplete")->activeSelf()); });
    lm->SetGameStatus(GameState::Win);
    // The events are static and these listeners refer to the local list, so they must go before
    // the test returns.
    LevelManager::OnMenuComplete.Unsubscribe(a);
    LevelManager::OnWin.Unsubscribe(b);
    EXPECT_EQ(menuOpen, (std::vector<bool>{false, true}));
}

TEST_F(LevelManagerTest, PlayFromTheMapOpensTheLevelSceneAndRemembersTheLevel) {
    LevelManager* lm = LoadLevel("map");
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(raised, std::vector<std::string>{"OnMapState"});
    lm->currentLevel = 4;
    // On the map this state does not prepare the level in place but asks for its scene. The load
    // is only pending until the next frames, so the loading screen and the saved level can be
    // checked first.
    lm->SetGameStatus(GameState::PrepareGame);
    EXPECT_TRUE(At("CanvasGlobal/Loading")->activeSelf());
    EXPECT_TRUE(SceneManager::loadPending());
    EXPECT_EQ(records->UserPlaying.CurrentLevel, 4);
    Frames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "level4");
    // Read again, because the manager loaded with the map went away with its scene.
    ASSERT_NE(LevelManager::Instance, nullptr);
    EXPECT_EQ(LevelManager::Instance->currentLevel, 4);
}

// One key tried with or without developer mode, and the state and moves left afterwards.
struct KeyCase {
    std::string name;
    bool dev;
    KeyCode key;  ///< None: no key, the IsSkipLevel switch instead
    GameState expected;
    int limit;
};

class LevelManagerDeveloperKeys : public LevelManagerTest,
                                  public testing::WithParamInterface<KeyCase> {};

// W, L, R and IsSkipLevel are for developers: a player's keyboard does nothing with them.
TEST_P(LevelManagerDeveloperKeys, WorkOnlyWithDev) {
    const KeyCase& c = GetParam();
    Application::isDev = c.dev;
    LevelManager* lm = LoadLevel("level3");
    // A Ref turns empty when its object is destroyed, which a plain pointer could not show. That
    // is how a reload is recognised.
    Ref<LevelManager> first(lm);
    lm->SetGameStatus(GameState::Playing);
    if (c.key == KeyCode::None) {
        lm->IsSkipLevel = true;
    } else {
        Input::InjectKeyDown(c.key);
    }
    // The key stays down for two frames and is then released, so a key does not remain held in
    // later tests.
    Frames(2);
    Input::InjectKeyUp(c.key);
    Frames(1);
    // The reload puts a new manager in place of lm, so the old pointer may no longer be used from
    // here on.
    LevelManager* now = LevelManager::Instance;
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->gameStatus(), c.expected);
    EXPECT_EQ(now->Limit(), c.limit);
    // A level won by a developer gets the score of its first star, 100 on this level.
    EXPECT_EQ(LevelManager::Score, c.expected == GameState::PreWinAnimations ? now->star1 : 0);
    EXPECT_EQ(!first, c.key == KeyCode::R && c.dev) << "R reloads the scene";
}

// Each switch is tried once as a player and once as a developer. L leaves one move, W and the skip
// start the win sequence with the 12 moves untouched, and R gives a fresh level in PrepareGame.
INSTANTIATE_TEST_SUITE_P(
    Keys, LevelManagerDeveloperKeys,
    testing::Values(KeyCase{"winPlayer", false, KeyCode::W, GameState::Playing, 12},
                    KeyCase{"winDev", true, KeyCode::W, GameState::PreWinAnimations, 12},
                    KeyCase{"lastMovePlayer", false, KeyCode::L, GameState::Playing, 12},
                    KeyCase{"lastMoveDev", true, KeyCode::L, GameState::Playing, 1},
                    KeyCase{"skipPlayer", false, KeyCode::None, GameState::Playing, 12},
                    KeyCase{"skipDev", true, KeyCode::None, GameState::PreWinAnimations, 12},
                    KeyCase{"reloadPlayer", false, KeyCode::R, GameState::Playing, 12},
                    KeyCase{"reloadDev", true, KeyCode::R, GameState::PrepareGame, 12}),
    [](const testing::TestParamInfo<KeyCase>& i) { return i.param.name; });

TEST_F(LevelManagerTest, TheBackKeyPausesPlayOnlyAndNeverQuitsAPlayingLevel) {
    LevelManager* lm = LoadLevel("level3");
    // The engine's own quit on Escape must be off here, or the checks below would not be about the
    // manager.
    ASSERT_FALSE(Input::quitOnEscape());
    ASSERT_FALSE(Application::quitRequested);
    lm->SetGameStatus(GameState::Playing);
    // Press and release come before the same frame, so a tap shorter than a frame must still be
    // noticed.
    Input::InjectKeyDown(KeyCode::Escape);
    Input::InjectKeyUp(KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(At("CanvasGlobal/MenuPause")->activeSelf());
    EXPECT_FALSE(Application::quitRequested);

    // Closes the menu by hand and stays in Pause, so the second press shows that the key opens the
    // menu only from play.
    At("CanvasGlobal/MenuPause")->SetActive(false);
    lm->SetGameStatus(GameState::Pause);
    Input::InjectKeyDown(KeyCode::Escape);
    Input::InjectKeyUp(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(At("CanvasGlobal/MenuPause")->activeSelf());
    EXPECT_FALSE(Application::quitRequested);
}

// The time scale is static and would stay at 0 after leaving a paused level, and the next level
// would then stand still.
TEST_F(LevelManagerTest, ALevelLeftFromThePauseMenuStartsRunning) {
    LevelManager* lm = LoadLevel("level3");
    lm->SetGameStatus(GameState::Pause);
    ASSERT_EQ(Time::timeScale, 0.0f);
    SceneManager::LoadScene("level4");
    Frames(2);
    EXPECT_EQ(Time::timeScale, 1.0f);
    ASSERT_NE(LevelManager::Instance, nullptr);
    EXPECT_EQ(LevelManager::Instance->currentLevel, 4);
    EXPECT_EQ(LevelManager::Instance->gameStatus(), GameState::PrepareGame);
}

TEST_F(LevelManagerTest, TheInstanceGoesWithItsObject) {
    LevelManager* lm = LoadLevel("level3");
    GameObject::Destroy(lm->gameObject());
    // The object goes at the end of a frame, so one frame has to pass before Instance can be
    // checked.
    Frames(1);
    EXPECT_EQ(LevelManager::Instance, nullptr);
}

TEST_F(LevelManagerTest, ATimedLimitTicksOncePerSecondOfPlayAndEndsAtZero) {
    LevelManager* lm = LoadLevel("level3");
    lm->limitType = LIMIT::TIME;
    lm->SetLimit(3);
    lm->SetGameStatus(GameState::Playing);
    // The restart takes the first second off at once, so 3 becomes 2 without a frame.
    lm->RestartTimer();
    EXPECT_EQ(lm->Limit(), 2);
    lm->SetGameStatus(GameState::Pause);  // scaled time stands still
    Frames(120);
    EXPECT_EQ(lm->Limit(), 2);
    lm->SetGameStatus(GameState::Playing);
    // One second and a frame to spare, so rounding in the added-up time cannot hide the tick. The
    // pause before it must not have shortened this second.
    Frames(61);
    EXPECT_EQ(lm->Limit(), 1);
    Frames(60);
    // At zero the level ends as PreFailed, because none of its three diamonds has been collected.
    EXPECT_EQ(lm->Limit(), 0);
    EXPECT_EQ(lm->gameStatus(), GameState::PreFailed);
}

// The preference and developer mode in combination, and whether the map still announces itself.
struct MapTestCase {
    std::string name;
    bool dev;
    int openLevelTest;
    bool mapStateRaised;
};

class LevelManagerMapEntry : public LevelManagerTest,
                             public testing::WithParamInterface<MapTestCase> {};

// The "OpenLevelTest" preference is a developer switch: it counts only with --dev.
TEST_P(LevelManagerMapEntry, OpenLevelTestSilencesTheMapOnlyForDevelopers) {
    Application::isDev = GetParam().dev;
    // Set before the load, because the map reads it while the scene starts.
    Preferences::SetInt("OpenLevelTest", GetParam().openLevelTest);
    LoadLevel("map");
    // True only for a single OnMapState, so an extra event counts as a failure too.
    EXPECT_EQ(raised.size() == 1 && raised[0] == "OnMapState", GetParam().mapStateRaised);
}

INSTANTIATE_TEST_SUITE_P(Preference, LevelManagerMapEntry,
                         testing::Values(MapTestCase{"plain", false, 0, true},
                                         MapTestCase{"setWithoutDev", false, 1, true},
                                         MapTestCase{"setWithDev", true, 1, false},
                                         MapTestCase{"zeroWithDev", true, 0, true}),
                         [](const testing::TestParamInfo<MapTestCase>& i) { return i.param.name; });

// Moves left, the target, the diamonds counted so far and whether one is still on its way, with
// the state these must lead to.
struct WinLoseCase {
    std::string name;
    int limit;
    int total;
    int collected;
    bool diamondInFlight;
    GameState expected;
};

class LevelManagerCheckWinLose : public LevelManagerTest,
                                 public testing::WithParamInterface<WinLoseCase> {};

TEST_P(LevelManagerCheckWinLose, DecidesFromMovesDiamondsAndFlights) {
    const WinLoseCase& c = GetParam();
    LevelManager* lm = LoadLevel("level3");
    lm->SetGameStatus(GameState::Playing);
    // The flying diamond carries the "diamond" tag and an ICollectable that says collected. It is
    // not in the manager's count, so it stands for one that could still complete the target.
    if (c.diamondInFlight) {
        GameObject* d = GameObject::Create("Diamond");
        d->SetTag("diamond");
        d->AddComponent<FlyingDiamond>();
    }
    lm->SetLimit(c.limit);
    lm->SetTotalCollect(c.total);
    for (int i = 0; i < c.collected; ++i)
        lm->AddTargetDiamond();
    // Raised by hand in place of a finished move; the manager answers it with its win check,
    // before the call returns.
    LevelManager::OnNextMove.Invoke();
    EXPECT_EQ(lm->gameStatus(), c.expected);
    // The check only reads the limit: taking off the move is not its work.
    EXPECT_EQ(lm->Limit(), c.limit);
}

// A met target wins first, even with no moves left or another diamond in the air. With 0 moves and
// 2 of 3 diamonds the level fails, unless one is still flying, and then the decision waits.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelManagerCheckWinLose,
    testing::Values(
        WinLoseCase{"movesLeftTargetMet", 3, 3, 3, false, GameState::PreWinAnimations},
        WinLoseCase{"movesLeftTargetOpen", 3, 3, 2, false, GameState::Playing},
        WinLoseCase{"outOfMoves", 0, 3, 2, false, GameState::PreFailed},
        WinLoseCase{"outOfMovesDiamondFlying", 0, 3, 2, true, GameState::Playing},
        WinLoseCase{"lastMoveCollectsLastDiamond", 0, 3, 3, false, GameState::PreWinAnimations},
        WinLoseCase{"lastMoveWithAnotherFlight", 0, 3, 3, true, GameState::PreWinAnimations}),
    [](const testing::TestParamInfo<WinLoseCase>& i) { return i.param.name; });

TEST_F(LevelManagerTest, TheWinCheckWaitsOutsidePlay) {
    LevelManager* lm = LoadLevel("level3");
    lm->SetGameStatus(GameState::Pause);
    lm->SetLimit(0);
    LevelManager::OnNextMove.Invoke();
    EXPECT_EQ(lm->gameStatus(), GameState::Pause);
    // Unlike Pause, this state lets the check decide. The limit is still 0, so the win comes from
    // filling the target below.
    lm->SetGameStatus(GameState::WaitBeforeWin);
    while (lm->TargetDiamonds() < lm->TotalCollect())
        lm->AddTargetDiamond();
    LevelManager::OnNextMove.Invoke();
    EXPECT_EQ(lm->gameStatus(), GameState::PreWinAnimations);
}

TEST_F(LevelManagerTest, NegativeMovesStartAtZeroAndTheFirstCheckEndsTheLevel) {
    LevelManager* lm = LoadLevel("level5");
    // A negative limit set by code is raised to 0, whereas the same number in a level file is
    // rejected as an error.
    lm->SetLimit(-4);
    EXPECT_EQ(lm->Limit(), 0);
    lm->SetGameStatus(GameState::Playing);
    lm->CheckWin();
    EXPECT_EQ(lm->gameStatus(), GameState::PreFailed);

    // The first half has ended its level, so the second needs a new one and with it a new pointer.
    // Two diamonds meet level 5's target, and that wins although no move is left.
    lm = LoadLevel("level5");
    lm->SetLimit(-4);
    lm->SetGameStatus(GameState::Playing);
    lm->AddTargetDiamond();
    lm->AddTargetDiamond();
    lm->CheckWin();
    EXPECT_EQ(lm->gameStatus(), GameState::PreWinAnimations);
}

TEST_F(LevelManagerTest, UnplayableLevelIsNotPreparedAndSaysWhyNamingTheFileAndTheField) {
    // Only the moves are wrong here, so the error has to name that field and not just the file.
    WriteLevel(6, {{"Collect", 2}, {"Moves", -4}});
    WriteAsset("Scenes/level6.json", SessionScene(true).dump());
    LevelManager* lm = LoadLevel("level6");
    EXPECT_NE(lm->gameStatus(), GameState::Playing);
    const std::string& error = lm->prepareError();
    EXPECT_NE(error.find("level6.json"), std::string::npos) << error;
    EXPECT_NE(error.find("'Moves'"), std::string::npos) << error;
    // A healthy level loaded afterwards starts with no error, so an old message does not stick.
    EXPECT_TRUE(LoadLevel("level3")->prepareError().empty());
}

TEST_F(LevelManagerTest, StarsNeverDecreaseWithinALevel) {
    LevelManager* lm = LoadLevel("level3");
    // 100 points already earn the first star, so a threshold counts as reached when it is
    // equalled. At 50 the two stars won at 600 stay, and at 0 so do all three.
    const std::vector<std::pair<int, int>> scoreThenStars = {{99, 0}, {100, 1},  {600, 2},
                                                             {50, 2}, {1000, 3}, {0, 3}};
    for (auto [score, expected] : scoreThenStars) {
        LevelManager::Score = score;
        lm->CheckStars();
        EXPECT_EQ(lm->stars, expected) << "score " << score;
    }
    // Indicators once shown stay shown.
    EXPECT_TRUE(lm->star1Anim->activeSelf());
    EXPECT_TRUE(lm->star3Anim->activeSelf());
}

// A stored result, the play that follows it, and what must be stored after the win.
struct ReplayCase {
    std::string name;
    // False means the player has no result for level 3 yet, and the two stored values are then
    // ignored.
    bool stored;
    int storedStars, storedScore;
    int userLevel;  ///< the player's next level to reach
    int score;      ///< score of this play of level 3
    int expectStars, expectScore, expectUserLevel;
};

class LevelManagerWinStored : public LevelManagerTest,
                              public testing::WithParamInterface<ReplayCase> {};

// The pre-win sequence runs to Win on its own (no flowers or stripes yet on this board) and
// stores the better of the stored and the new result.
TEST_P(LevelManagerWinStored, KeepsTheBestResult) {
    const ReplayCase& c = GetParam();
    LevelManager* lm = LoadLevel("level3");
    auto& playing = records->UserPlaying;
    playing.Level = c.userLevel;
    // The order is level, stars, score.
    if (c.stored) playing.SetUserLevel({3, c.storedStars, c.storedScore});
    const int won = playing.GameWon;
    lm->SetGameStatus(GameState::Playing);
    LevelManager::Score = c.score;
    // The score was written directly, so the stars have to be worked out from it before the win is
    // stored.
    lm->CheckStars();
    lm->SetGameStatus(GameState::PreWinAnimations);
    // Seven seconds, long enough for the whole sequence to run to Win without further help.
    Frames(60 * 7);
    EXPECT_EQ(lm->gameStatus(), GameState::Win);
    // The sequence uses up the 12 moves the level began with.
    EXPECT_EQ(lm->Limit(), 0);
    EXPECT_TRUE(CrossSceneVariables::win);
    Core::Storage::UserLevel result = playing.GetUserLevel(3);
    EXPECT_EQ(result.StarsCount, c.expectStars);
    EXPECT_EQ(result.Score, c.expectScore);
    EXPECT_EQ(playing.Level, c.expectUserLevel);
    EXPECT_EQ(playing.GameWon, won + 1);
}

// Stars and score are kept separately: 1 star with 2000 points, followed by 1100 points worth 3
// stars, leaves 3 stars and 2000. Winning level 3 moves a player who stood at 3 on to 4, but one
// already at 5 stays there.
INSTANTIATE_TEST_SUITE_P(
    Replays, LevelManagerWinStored,
    testing::Values(ReplayCase{"firstWinBelowOneStar", false, 0, 0, 3, 50, 0, 50, 4},
                    ReplayCase{"firstWin", false, 0, 0, 3, 600, 2, 600, 4},
                    ReplayCase{"fewerStarsKeepStored", true, 3, 1500, 5, 200, 3, 1500, 5},
                    ReplayCase{"moreStarsLowerScore", true, 1, 2000, 5, 1100, 3, 2000, 5},
                    ReplayCase{"betterOnBoth", true, 1, 300, 5, 1200, 3, 1200, 5}),
    [](const testing::TestParamInfo<ReplayCase>& i) { return i.param.name; });

struct BonusCase {
    const char* name;
    int striped;  ///< striped balls on the board when the level is won
    int bonus;
};

class LevelManagerWinBonus : public LevelManagerTest,
                             public testing::WithParamInterface<BonusCase> {};

// Every striped ball on the board is set off, and the bonus is their points times their number:
// the moves left only count down (no flower turns a ball on this board, which no camera shows).
TEST_P(LevelManagerWinBonus, IsTheStripedBallsPointsTimesTheirNumber) {
    // Written before the scene loads and instantiated after it, so the balls belong to the loaded
    // level.
    WriteAsset("Prefabs/Striped.json", BallTemplate("striped").dump());
    LevelManager* lm = LoadLevel("level3");
    std::vector<GameObject*> striped;
    for (int i = 0; i < GetParam().striped; ++i)
        striped.push_back(SceneManager::Instantiate("Prefabs/Striped", Vector3(2.0f * i, 0, 0)));
    lm->SetGameStatus(GameState::Playing);
    // A score above zero, so the check shows that the bonus is added and does not replace what was
    // earned.
    LevelManager::Score = 300;
    lm->SetGameStatus(GameState::PreWinAnimations);
    Frames(60 * 7);
    ASSERT_EQ(lm->gameStatus(), GameState::Win);
    EXPECT_EQ(lm->Limit(), 0);
    EXPECT_EQ(LevelManager::Score, 300 + GetParam().bonus);
    for (GameObject* g : striped)
        EXPECT_TRUE(g->GetComponent<IDestroyableComponent>()->destroyed) << g->name();
}

// Each ball is worth 10 points. Three make 30, times their number 3 gives 90, where a plain sum
// would stop at 30.
INSTANTIATE_TEST_SUITE_P(Bonus, LevelManagerWinBonus,
                         testing::Values(BonusCase{"noStripe", 0, 0}, BonusCase{"oneStripe", 1, 10},
                                         BonusCase{"threeStripes", 3, 90}),
                         RowName());

TEST_F(LevelManagerTest, ThePreWinSequenceShowsTheBannerThenHidesIt) {
    LevelManager* lm = LoadLevel("level3");
    lm->SetGameStatus(GameState::PreWinAnimations);
    // After one second the banner is up and after three it is gone, while the sequence itself is
    // still running.
    Frames(60);
    EXPECT_TRUE(At("LevelUI/Canvas/PreCompleteBanner")->activeSelf());
    Frames(120);
    EXPECT_FALSE(At("LevelUI/Canvas/PreCompleteBanner")->activeSelf());
    EXPECT_EQ(lm->gameStatus(), GameState::PreWinAnimations);
}

struct LastLevelCase {
    std::string name;
    std::vector<int> assets;
    int expected;
};

// Built on EngineTest and not on the fixture above, which writes levels 1 to 5 and would spoil the
// count.
class LevelManagerLastLevel : public EngineTest,
                              public testing::WithParamInterface<LastLevelCase> {};

TEST_P(LevelManagerLastLevel, CountsTheUnbrokenRunFromLevelOne) {
    // Writes an asset even for the row without levels, so that the test's own folder is in use
    // there too.
    WriteAsset("Settings/placeholder.json", "{}");
    for (int n : GetParam().assets)
        WriteAsset("Levels/level" + std::to_string(n) + ".json", "{}");
    // Needs no scene or object, since the answer comes from the level files alone.
    LevelManager lm;
    EXPECT_EQ(lm.GetLastLevel(), GetParam().expected);
}

// Counting stops at the first number missing: 1, 2, 3, 5, 6 gives 3, and without a level 1 the
// answer is 0 whatever follows.
INSTANTIATE_TEST_SUITE_P(Assets, LevelManagerLastLevel,
                         testing::Values(LastLevelCase{"thirty",
                                                       [] {
                                                           // Builds the list 1 to 30 in place.
                                                           std::vector<int> v;
                                                           for (int i = 1; i <= 30; ++i)
                                                               v.push_back(i);
                                                           return v;
                                                       }(),
                                                       30},
                                         LastLevelCase{"none", {}, 0},
                                         LastLevelCase{"gapAtFour", {1, 2, 3, 5, 6}, 3},
                                         LastLevelCase{"noFirst", {2, 3}, 0}),
                         [](const testing::TestParamInfo<LastLevelCase>& i) {
                             return i.param.name;
                         });

// A score, the score for three stars, and the share of the bar they make.
struct BarCase {
    const char* name;
    int score, star3;
    float fill;
};

class LevelManagerBar : public LevelManagerTest, public testing::WithParamInterface<BarCase> {};

TEST_P(LevelManagerBar, FillsByTheThreeStarScore) {
    LevelManager* lm = LoadLevel("level3");
    GameObject* panel = At("LevelUI/Canvas/SafeArea/Panel/Panel");
    GameObject* bar = GameObject::Create("ProgressBar", panel);
    auto* fill = GameObject::Create("Fill", bar)->AddComponent<Image>();
    // The bar was added after the scene had been prepared, so the manager has to prepare again to
    // find it.
    lm->PrepareGame();  // finds the bar
    // A fill no row expects, so the rows that end at 0 prove that the bar was really written.
    fill->SetFillAmount(0.7f);
    // Set after PrepareGame, which takes the star scores from the level file and would overwrite
    // it.
    lm->star3 = GetParam().star3;
    LevelManager::Score = GetParam().score;
    lm->UpdateBar();
    EXPECT_FLOAT_EQ(lm->barFill(), GetParam().fill);
    // The manager keeps the true ratio, 1.5 for 1500 of 1000, while the image stops at full.
    EXPECT_FLOAT_EQ(fill->fillAmount(), std::min(1.0f, GetParam().fill));
}

// A three-star score of 0 gives an empty bar rather than a division by zero, with or without
// points.
INSTANTIATE_TEST_SUITE_P(Scores, LevelManagerBar,
                         testing::Values(BarCase{"half", 500, 1000, 0.5f},
                                         BarCase{"empty", 0, 1000, 0.0f},
                                         BarCase{"noThreshold", 300, 0, 0.0f},
                                         BarCase{"nothingAtAll", 0, 0, 0.0f},
                                         BarCase{"pastTheTop", 1500, 1000, 1.5f}),
                         RowName());

// Digits after the first run are ignored, so "level7b9" is 7 and not 79. A name without digits
// gives 0, and so does a number too large for an int.
TEST(LevelManagerNames, LevelNumberIsTheFirstRunOfDigits) {
    EXPECT_EQ(LevelManager::LevelNumberOf("level12"), 12);
    EXPECT_EQ(LevelManager::LevelNumberOf("level7b9"), 7);
    EXPECT_EQ(LevelManager::LevelNumberOf("map"), 0);
    EXPECT_EQ(LevelManager::LevelNumberOf("level99999999999"), 0);
}

// Camera sizes are chosen by exact comparison with these ratios, so the rounding must land on
// them exactly.
TEST(LevelManagerNames, ScreenRatiosRoundToTheSizingTable) {
    // The ratio is height over width, rounded to two places: 1920 / 1080 = 1.777… becomes 1.78.
    // EXPECT_EQ is used because a nearly equal float would miss its entry in the table.
    EXPECT_EQ(CameraSizing::ScreenRatio(1080, 1920), 1.78f);
    EXPECT_EQ(CameraSizing::ScreenRatio(720, 1280), 1.78f);
    EXPECT_EQ(CameraSizing::ScreenRatio(1440, 3120), 2.17f);
    EXPECT_EQ(CameraSizing::ScreenRatio(1080, 2220), 2.06f);
    EXPECT_EQ(CameraSizing::ScreenRatio(1200, 1600), 1.33f);
    // A width of zero gives 0 instead of a division by zero.
    EXPECT_EQ(CameraSizing::ScreenRatio(0, 1600), 0.0f);
}

TEST(LevelManagerNames, ReportNamesFollowTheStateNumbers) {
    EXPECT_EQ(GameStateName(GameState::Map), "Map");
    EXPECT_EQ(GameStateName(GameState::Playing), "Playing");
    EXPECT_EQ(GameStateName(GameState::RegenLevel), "RegenLevel");
    // A number that belongs to no named state still gets a readable text.
    EXPECT_EQ(GameStateName(static_cast<GameState>(18)), "Unknown");
}

}  // namespace
