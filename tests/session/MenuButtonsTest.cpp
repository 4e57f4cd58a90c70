// The menus' buttons through the player's finger in a real level scene: what each costs, the
// state it leaves the session in, the event it sends and the scene it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/IAnalyticsController.h"
#include "ads/PlatformProxy.h"
#include "economy/EconomyTest.h"
#include "economy/shop/OutOfMovesDialog.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "session/AnimationManager.h"
#include "session/CrossSceneVariables.h"
#include "session/GUIEvents.h"
#include "session/InitScript.h"
#include "session/LevelManager.h"
#include "support/PlatformServices.h"
#include "support/PlayerTaps.h"

using namespace engine;
using Core::Platform::IPlatformBase::IAnalyticsController;
using Core::Platform::IPlatformBase::PlatformProxy;

namespace {

// Keeps the names of tracked events in arrival order, for the test to search after the taps. The
// config getters hand back the caller's default, so prices and settings read through it are not
// changed by any remote value.
class RecordingAnalytics : public IAnalyticsController {
  public:
    void TrackCustomEvent(const std::string& name) override { events.push_back(name); }
    int GetConfigIntValue(const std::string&, int d) override { return d; }
    std::string GetConfigStringValue(const std::string&, const std::string& d) override {
        return d;
    }
    bool CheckFetchComplete() override { return true; }
    // The callback runs inside the call and reports false, so nothing is left pending for a later
    // frame.
    void CheckDependenciesAsync(std::function<void(bool)> done) override { done(false); }
    std::vector<std::string> events;
};

/// How the row brings its menu up before the taps.
enum class Opening { Pause, OutOfMoves, Lost };

// One row of the table: the session before the taps, the taps themselves and what must hold
// afterwards. The amounts spent are differences from the starting values, so they don't depend on
// what a fresh save contains.
struct ButtonCase {
    std::string name;
    Opening opening;
    int coins;
    int hearts;
    std::vector<std::string> taps;  ///< paths under "CanvasGlobal", in order
    int coinsSpent;
    // Start minus end, so a gain is negative: from 0 hearts to 5 gives -5 in the refill row.
    int heartsSpent;
    // Compared, like the menu below, only if the object created before the taps still exists; in a
    // row that reloads the scene this value is not checked.
    GameState state;    ///< the session's state after the taps
    std::string menu;   ///< the menu in view after the taps ("" for none)
    std::string event;  ///< an event the taps send ("" for none checked)
    std::string scene;  ///< the scene open a frame later
};

// Shared by the table of buttons and by the single test at the end. It plays level3 past its
// tutorial, so a test starts in a running level with taps going to the real menus.
class MenuScene : public EconomyTest {
  protected:
    // The order matters: input, rendering and platform services are in place before the scene
    // loads, because the scene's own objects may use them from their first frame.
    void SetUp() override {
        EconomyTest::SetUp();
        Input::ResetForTests();
        InputSystem::Ensure();
        RenderSystem::Install(RunMode::Headless);
        services.emplace();
        // The proxy gets the address of a fixture member, which outlives TearDown. Installed
        // before the load, it also records events sent while the level starts.
        PlatformProxy::getInstance()->SetAnalyticsController(&analytics);
        SceneManager::LoadSceneNow("level3");
        // A failure here ends SetUp, and the test body is then skipped, so no test runs with lm
        // still null.
        ASSERT_TRUE(support::PlayPastTutorial());
        lm = LevelManager::Instance;
    }
    // Resets the static state a row can leave behind. Some rows end paused or in another scene,
    // and the time scale, the scene flags or the physics mode would otherwise carry over into the
    // next test. The services go before the base fixture is torn down, the reverse of SetUp.
    void TearDown() override {
        Input::ResetForTests();
        Physics2D::SetSimulationMode(SimulationMode2D::Update);
        CrossSceneVariables::openMenuPlay = false;
        CrossSceneVariables::win = false;
        Time::timeScale = 1.0f;
        services.reset();
        EconomyTest::TearDown();
    }

    // Looks only at the direct children of CanvasGlobal and keeps the last active one, so with two
    // menus open the later sibling is reported. "Loading" doesn't count as a menu. The result is
    // "" when the canvas is missing or no menu is active.
    static std::string MenuInView() {
        GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
        std::string top;
        if (global)
            for (const auto& child : global->children())
                if (child->activeSelf() && child->name() != "Loading") top = child->name();
        return top;
    }

    // Taken from the scene loaded in SetUp. It must not be used once the taps have replaced that
    // scene.
    LevelManager* lm = nullptr;
    RecordingAnalytics analytics;
    std::optional<PlatformServicesForTest> services;
};

/// Out of moves, answered by the pay-to-continue menu instead of the out-of-moves offer.
void RunOutIntoThePayToContinueMenu() {
    // The limit has to be 0 before CheckWinLose, which judges the level by the state it finds at
    // that moment.
    LevelManager::Instance->SetLimit(0);
    LevelManager::Instance->CheckWinLose();
    // The offer may not have been opened, hence the null test. It is hidden first so that the two
    // answers to the same loss aren't on screen together.
    if (auto* offer = Core::Shop::OutOfMovesDialog::Find()) offer->Hide();
    // Switched on directly rather than through the game's own flow. The canvas and the menu are
    // used without a check, so this works only in a scene that has both.
    GameObject::FindIncludingInactive("CanvasGlobal")->Find("MenuPreGameOver")->SetActive(true);
}

// Adds the row parameter to MenuScene without changing it, which leaves MenuScene usable with
// plain TEST_F.
class MenuButtons : public MenuScene, public testing::WithParamInterface<ButtonCase> {};

// Sets the row's coins and hearts, opens the menu, taps each path in turn and then compares the
// session with the row. The purse is filled before the menu opens, so the menu sees the row's
// amounts from the start.
TEST_P(MenuButtons, CostStateEventAndScene) {
    const ButtonCase& c = GetParam();
    InitScript::Instance->SetGems(c.coins);
    records->UserInventory.SetHeart(c.hearts);
    switch (c.opening) {
        case Opening::Pause:
            GUIEvents::Pause();
            break;
        case Opening::OutOfMoves:
            RunOutIntoThePayToContinueMenu();
            break;
        case Opening::Lost:
            lm->SetLimit(0);
            lm->SetGameStatus(GameState::GameOver);
            // Set again because losing can itself take a heart, as the declining row shows.
            // Without this a row starting with 4 hearts would count that heart as the price of its
            // taps.
            records->UserInventory.SetHeart(c.hearts);
            break;
    }
    Frames(30);  // the menu's opening motion
    // Gone once the taps reload the level: the new session starts over.
    GameObject::Create("BeforeTheTaps");
    // A missing button stops the row at once, since later taps depend on the menu that the earlier
    // one opens: "Warning/Image/BtnYes" can be tapped only after "MenuPause/Image/BtnHome".
    for (const std::string& tap : c.taps) {
        ASSERT_TRUE(support::TapGlobal(tap)) << tap << " is not in view";
        Frames(30);
    }
    // Coins are converted to int before the subtraction, so the difference is compared as a signed
    // number. With 50 coins and nothing bought it is 50 - 50 = 0.
    EXPECT_EQ(c.coins - static_cast<int>(records->User.Coins), c.coinsSpent);
    EXPECT_EQ(c.hearts - records->UserInventory.HeartCounter, c.heartsSpent);
    // The marker tells whether the old scene is still there. If it is gone, lm belongs to a
    // destroyed scene and reading it would be invalid, so state and menu are skipped; costs, event
    // and scene name are still checked.
    if (GameObject::FindByName("BeforeTheTaps")) {
        EXPECT_EQ(lm->gameStatus(), c.state);
        EXPECT_EQ(MenuInView(), c.menu);
    }
    // The event may stand anywhere in the list and others may surround it, so extra events don't
    // fail a row.
    if (!c.event.empty()) {
        EXPECT_NE(std::find(analytics.events.begin(), analytics.events.end(), c.event),
                  analytics.events.end())
            << c.event;
    }
    EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
}

// The rows come in pairs that differ in what the player can afford. Restarting with 5 hearts costs
// one, while with 0 it costs nothing and opens LifeShop; continuing with 50 coins pays the price,
// while with 5 it takes nothing and opens CoinsShopDialog. Prices come from AnimationManager's
// constants, so a price change needs no edit here unless it passes the row's starting coins. The
// row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuButtons,
    testing::Values(ButtonCase{"PauseResumes",
                               Opening::Pause,
                               50,
                               5,
                               {"MenuPause/Image/BtnResume"},
                               0,
                               0,
                               GameState::Playing,
                               "",
                               "btn_play_setting",
                               "level3"},
                    ButtonCase{"PauseCloseResumes",
                               Opening::Pause,
                               50,
                               5,
                               {"MenuPause/Image/BtnClose"},
                               0,
                               0,
                               GameState::Playing,
                               "",
                               "",
                               "level3"},
                    ButtonCase{"LeaveConfirmedCostsAHeart",
                               Opening::Pause,
                               50,
                               5,
                               {"MenuPause/Image/BtnHome", "Warning/Image/BtnYes"},
                               0,
                               1,
                               GameState::Map,
                               "",
                               "btn_back_to_home_confirm_3",
                               "map"},
                    ButtonCase{"LeaveCancelledStaysPaused",
                               Opening::Pause,
                               50,
                               5,
                               {"MenuPause/Image/BtnHome", "Warning/Image/BtnNo"},
                               0,
                               0,
                               GameState::Pause,
                               "MenuPause",
                               "btn_setting_home_3",
                               "level3"},
                    ButtonCase{"RestartConfirmedCostsAHeart",
                               Opening::Pause,
                               50,
                               5,
                               {"MenuPause/Image/BtnRestart", "ResetWarning/Image/BtnYes"},
                               0,
                               1,
                               GameState::Playing,
                               "",
                               "btn_reset_confirm_3",
                               "level3"},
                    ButtonCase{"RestartWithoutHeartsOpensTheHeartShop",
                               Opening::Pause,
                               50,
                               0,
                               {"MenuPause/Image/BtnRestart", "ResetWarning/Image/BtnYes"},
                               0,
                               0,
                               GameState::Pause,
                               "LifeShop",
                               "btn_play_reset_3",
                               "level3"},
                    ButtonCase{"ContinueForCoins",
                               Opening::OutOfMoves,
                               50,
                               5,
                               {"MenuPreGameOver/Image/BtnBuy"},
                               AnimationManager::kPreGameOverPrice,
                               0,
                               GameState::Playing,
                               "",
                               "auto_show_extramove_3",
                               "level3"},
                    ButtonCase{"ContinueWithTooFewCoinsTakesNothing",
                               Opening::OutOfMoves,
                               5,
                               5,
                               {"MenuPreGameOver/Image/BtnBuy"},
                               0,
                               0,
                               GameState::PreFailed,
                               "CoinsShopDialog",
                               "",
                               "level3"},
                    ButtonCase{"DecliningLosesAHeart",
                               Opening::OutOfMoves,
                               50,
                               5,
                               {"MenuPreGameOver/Image/BtnNo"},
                               0,
                               1,
                               GameState::GameOver,
                               "MenuFailed",
                               "auto_show_defeat_3",
                               "level3"},
                    ButtonCase{"ReplayWithHeartsLeft",
                               Opening::Lost,
                               50,
                               4,
                               {"MenuFailed/Image/BtnAgain"},
                               0,
                               0,
                               GameState::Map,
                               "",
                               "btn_defeat_replay3",
                               "level3"},
                    ButtonCase{"ReplayWithoutHeartsOpensTheHeartShop",
                               Opening::Lost,
                               50,
                               0,
                               {"MenuFailed/Image/BtnAgain"},
                               0,
                               0,
                               GameState::GameOver,
                               "LifeShop",
                               "btn_defeat_replay3",
                               "level3"},
                    ButtonCase{"LossMenuBackToTheMap",
                               Opening::Lost,
                               50,
                               4,
                               {"MenuFailed/Image/BtnMap"},
                               0,
                               0,
                               GameState::GameOver,
                               "",
                               "",
                               "map"},
                    ButtonCase{"HeartRefillForCoins",
                               Opening::Lost,
                               150,
                               0,
                               {"MenuFailed/Image/BtnAgain", "LifeShop/Image/BtnBuy"},
                               AnimationManager::kRefillPrice,
                               -5,
                               GameState::GameOver,
                               "MenuFailed",
                               "",
                               "level3"}),
    [](const testing::TestParamInfo<ButtonCase>& i) { return i.param.name; });

// Checks right after the tap, with no frame in between, so the moves must be added and the time
// scale restored by the tap's own handling. The limit was set to 0 on the way in, so it must equal
// ExtraFailedMoves exactly: 0 plus the extra moves.
TEST_F(MenuScene, ContinuingAddsTheExtraMovesOnNormalTime) {
    InitScript::Instance->SetGems(50);
    RunOutIntoThePayToContinueMenu();
    Frames(30);
    ASSERT_TRUE(support::TapGlobal("MenuPreGameOver/Image/BtnBuy"));
    EXPECT_EQ(lm->Limit(), lm->ExtraFailedMoves);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
