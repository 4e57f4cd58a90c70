// Boosters in play, headless on level scenes built on the game's own play scene: the pre-level
// boosters placed when the level starts, the hammer armed and brought down with taps, the extra
// moves flown to the counter, the hammer offered on a board without chains, and the pre-level
// ticks kept in step with the list of chosen boosters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/Item.h"
#include "board/ReshuffleBoard.h"
#include "economy/shop/CoinsShopDialog.h"
#include "economy/storage/DataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/BoostIcon.h"
#include "session/BoostShop.h"
#include "session/BoosterPanel.h"
#include "session/BoosterSession.h"
#include "session/InitScript.h"
#include "session/LevelManager.h"
#include "session/SaveBoost.h"
#include "shared/ServiceSettings.h"
#include "specials/BoosterHighlightable.h"
#include "specials/Striped.h"
#include "support/LevelTest.h"
#include "support/RowName.h"
#include "utility/CameraUtils.h"

using namespace engine;
using Core::Storage::DataManager;
using nlohmann::json;

namespace {

constexpr int kLevel = 960;

/// A ball to place, relative to the middle of the view.
struct BallAt {
    int color;
    float x, y;
};

// Shared ground for the booster tests. PlayEmptyLevel has to come before Place, because it
// measures the view around whose middle the balls are laid. Records can be called before the level
// is loaded, and most tests use it to set the stock they need before play starts.
class BoostersScenario : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Replaces the service settings with default ones, so values set elsewhere do not reach
        // this test.
        Core::Config::ServiceSettings::Set({});
        EventSystem::Install();
    }
    /// The player's records, loaded (they survive the scene loads).
    DataManager* Records() {
        // Later calls return the same object without refilling it, so a count that a test has
        // changed stays changed.
        if (records) return records;
        records = GameObject::Create("Records")->AddComponent<DataManager>();
        // Loading may take some frames. The wait gives up after ten, and the check below then
        // reports the failure instead of looping on.
        for (int f = 0; f < 10 && !records->IsLoaded(); ++f)
            Frames(1);
        EXPECT_TRUE(records->IsLoaded());
        // The saves of earlier tests may hold any counts: each test starts from three of each.
        auto& inv = records->UserInventory;
        // The inventory is held by reference, so this chain writes the live counters. Tests that
        // need another stock overwrite their own counter afterwards.
        inv.HammerItemCounter = inv.MoreMoveItemCounter = inv.FlowerBoosterCounter =
            inv.MulticolorBoosterCounter = inv.SpiralBoosterCounter = 3;
        return records;
    }
    /// Our level with an empty board, in play.
    void PlayEmptyLevel() {
        WriteLevelOnThePlayScene(kLevel, {{"ColorLimit", 4}});
        // ASSERT_NE needs a function that returns void, and a failure leaves this helper, not the
        // test that called it.
        ASSERT_NE(PlayLevel("level" + std::to_string(kLevel)), nullptr);
        // Read after the level has loaded, as the main camera comes with the scene.
        view = Utility::CameraUtils::GetCameraWorldRect(Camera::main());
    }
    /// Still balls (no gravity), placed around the middle of the view.
    std::vector<IColorableComponent*> Place(const std::vector<BallAt>& balls) {
        std::vector<IColorableComponent*> out;
        const Vector2 middle = view.center();
        for (const BallAt& b : balls) {
            // Offsets are added to the middle of the view: with the middle at (1, 2), a ball given
            // as {0, -2, 0} lands at (-1, 2).
            GameObject* g = SceneManager::Instantiate("Prefabs/Items/Item",
                                                      Vector3{middle.x + b.x, middle.y + b.y, 0});
            auto* body = g->GetComponent<Rigidbody2D>();
            // Gravity and speed are both cleared, so the balls keep the distances on which the
            // cases rely, such as 1 between neighbours in a row.
            body->SetGravityScale(0);
            body->SetVelocity({0, 0});
            auto* c = g->GetComponent<IColorableComponent>();
            c->SetColor(b.color);
            out.push_back(c);
        }
        Frames(1);
        return out;
    }
    // Finds a button by its name under the canvas of LevelUI, even if that object is switched off.
    // The result is null when there is no such button, so callers check it before use.
    static BoostIcon* HudButton(const char* name) {
        GameObject* g =
            GameObject::FindIncludingInactive("LevelUI")->Find(std::string("Canvas/") + name);
        return g ? g->GetComponent<BoostIcon>() : nullptr;
    }
    /// A finger tap at a screen point: down, a frame, up, a frame.
    static void TapAt(Vector2 at) {
        Input::InjectTouchBegan(support::kTapFinger, at);
        // The frame between down and up lets the game see the press by itself; otherwise both
        // would arrive in the same frame.
        Frames(1);
        Input::InjectTouchEnded(support::kTapFinger, at);
        Frames(1);
    }
    static Vector2 CentreOf(const Component* ui) {
        Vector3 c[4];
        ui->GetComponent<RectTransform>()->GetWorldCorners(c);
        // Corners 0 and 2 lie opposite each other, so their average is the centre: (0, 0) and
        // (200, 100) give (100, 50).
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    static Vector2 ScreenOf(const Component* c) {
        // Touches are injected in screen points, so a ball's world position has to go through the
        // camera first.
        const Vector3 s = Camera::main()->WorldToScreenPoint(c->transform().position());
        return {s.x, s.y};
    }
    // A ball counts as gone once its object is switched off or its destroyed flag is set. The flag
    // covers a ball that is still active although its destruction is done.
    static bool Gone(const IColorableComponent* c) {
        return !c->gameObject()->activeInHierarchy() ||
               c->GetComponent<IDestroyableComponent>()->destroyed;
    }

    DataManager* records = nullptr;
    Rect view;
};

// ---- pre-level boosters placed when the level starts ------------------------------------------

struct PlacementCase {
    const char* name;
    std::vector<BoostType> ticked;
    int ordinary;             ///< ordinary coloured balls on the board
    std::vector<int> placed;  ///< flowers, multicolors, spiral bombs made
};

class PreLevelPlacementTest : public BoostersScenario,
                              public ::testing::WithParamInterface<PlacementCase> {
  protected:
    /// Our level whose board holds `ordinary` plain balls, two striped balls and two wild ones.
    void WriteBoard(int ordinary) {
        // This call comes first and the scene file is written last, so the level loads with the
        // board built below.
        WriteLevelOnThePlayScene(kLevel, {{"ColorLimit", 4}});
        json items = json::array();
        // Adds one object to the list: a template, its place, and a colour that overrides the
        // template's own. A colour of -1 makes the ball wild.
        auto ball = [&items](const char* templ, float x, float y, int color) {
            items.push_back(
                {{"template", templ},
                 {"position", {x, y}},
                 {"components", {{{"type", "IColorableComponent"}, {"color", color}}}}});
        };
        // Fills rows of six from the bottom up. Ball 7 has column 1 and row 1, so it lies at (-2,
        // -1.95) with colour 3. Twelve balls make two rows, well below the special ones at 1.5.
        for (int i = 0; i < ordinary; ++i)
            ball("Prefabs/Items/Item", -3.0f + static_cast<float>(i % 6), -3.0f + (i / 6) * 1.05f,
                 i % 4);
        // These four must survive the placement: the boosters may replace ordinary coloured balls,
        // but neither striped nor wild ones.
        ball("Prefabs/Items/striped", -3.0f, 1.5f, 1);
        ball("Prefabs/Items/striped", -2.0f, 1.5f, 2);
        ball("Prefabs/Items/Item", 0.0f, 1.5f, -1);
        ball("Prefabs/Items/Item", 1.0f, 1.5f, -1);
        // The last point repeats the first, which closes the edge into a square 8 units wide
        // around the balls.
        const json board = {{"name", "Board"},
                            {"layer", "Border"},
                            {"components",
                             {{{"type", "EdgeCollider2D"},
                               {"points", {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}, {-4, -4}}}},
                              {{"type", "LevelSettings"}}}}};
        WriteAsset("Scenes/level" + std::to_string(kLevel) + ".json",
                   json{{"include", {"Scenes/LevelBase"}},
                        {"objects", {board, {{"name", "Items"}, {"children", items}}}}}
                       .dump());
    }
    // Counts the objects with this tag that are active in the scene; the search may also return
    // inactive ones, and these add 0.
    static int Active(const char* tag) {
        int n = 0;
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
            n += g->activeInHierarchy();
        return n;
    }
};

TEST_P(PreLevelPlacementTest, EachTickedBoosterTurnsThreeOrdinaryBallsIntoItsSpecial) {
    const PlacementCase& c = GetParam();
    DataManager* r = Records();
    ASSERT_NE(r, nullptr);
    const auto& inv = r->UserInventory;
    // The stock is copied into plain numbers here, because inv refers to the live inventory and
    // changes when the boosters are placed.
    const int flowers = inv.FlowerBoosterCounter, colours = inv.MulticolorBoosterCounter,
              spirals = inv.SpiralBoosterCounter;
    // The list must be filled before the level loads, since loading is what places the boosters
    // and empties it.
    for (BoostType t : c.ticked)
        SaveBoost::Add(t);
    WriteBoard(c.ordinary);
    ASSERT_NE(LoadLevel("level" + std::to_string(kLevel)), nullptr);

    EXPECT_EQ(
        (std::vector<int>{Active("flower_item"), Active("multicolor"), Active("spiral_bomb")}),
        c.placed);
    EXPECT_EQ(GameObject::FindObjectsOfType<Striped>().size(), 2u)
        << "a striped ball is no ordinary ball";
    int wild = 0;
    // Counts balls that are not striped and have a negative colour. Two were written, so a smaller
    // number means that a booster replaced one.
    for (Item* item : GameObject::FindObjectsOfType<Item>())
        wild +=
            !item->GetComponent<Striped>() && item->GetComponent<IColorableComponent>()->color < 0;
    EXPECT_EQ(wild, 2) << "nor is a wild one";
    for (const char* tag : {"flower_item", "multicolor", "spiral_bomb"})
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) {
            if (!g->activeInHierarchy()) continue;
            auto* badge = g->GetComponent<BoosterHighlightable>();
            ASSERT_NE(badge, nullptr) << tag;
            EXPECT_TRUE(badge->enabled());
            // The pointer is tested first, so a missing badge object fails the check instead of
            // crashing the test.
            EXPECT_TRUE(badge->PlusObject && badge->PlusObject->activeSelf()) << "the + badge";
        }
    EXPECT_TRUE(SaveBoost::boostType.empty()) << "emptied once placed";
    // A ticked booster costs one piece, however many balls it turns: the flower makes three for
    // one, and the multicolor of the four-ball case makes one for the same price.
    auto spent = [&c](BoostType t) {
        return static_cast<int>(std::count(c.ticked.begin(), c.ticked.end(), t));
    };
    EXPECT_EQ(inv.FlowerBoosterCounter, flowers - spent(BoostType::Flower));
    EXPECT_EQ(inv.MulticolorBoosterCounter, colours - spent(BoostType::Multicolor));
    EXPECT_EQ(inv.SpiralBoosterCounter, spirals - spent(BoostType::Spiral));
}

INSTANTIATE_TEST_SUITE_P(
    Boosters, PreLevelPlacementTest,
    ::testing::Values(
        PlacementCase{"TheFlowerAlone", {BoostType::Flower}, 12, {3, 0, 0}},
        PlacementCase{"TheMulticolorAlone", {BoostType::Multicolor}, 12, {0, 3, 0}},
        PlacementCase{"TheSpiralAlone", {BoostType::Spiral}, 12, {0, 0, 3}},
        PlacementCase{"AllThree",
                      {BoostType::Spiral, BoostType::Flower, BoostType::Multicolor},
                      12,
                      {3, 3, 3}},
        // The first ticked takes three; the next finds one ordinary ball left, never a special.
        PlacementCase{
            "FewerBallsThanBoosters", {BoostType::Flower, BoostType::Multicolor}, 4, {3, 1, 0}},
        PlacementCase{"NothingTicked", {}, 12, {0, 0, 0}}),
    RowName());

// ---- the hammer ---------------------------------------------------------------------------------

struct HammerCase {
    const char* name;
    std::vector<BallAt> balls;
    size_t tapped;              ///< the ball tapped once the hammer is armed
    // In the order of `balls`; `tapped` is an index into the same list.
    std::vector<bool> smashed;  ///< per ball, after the blow
};

class HammerTest : public BoostersScenario, public ::testing::WithParamInterface<HammerCase> {};

TEST_P(HammerTest, ATapWithTheHammerArmedSmashesTheBallAndItsNeighbours) {
    const HammerCase& c = GetParam();
    DataManager* r = Records();
    ASSERT_NE(r, nullptr);
    // With two in stock, one is left after the blow, so spending one differs from emptying the
    // stock.
    r->UserInventory.HammerItemCounter = 2;
    PlayEmptyLevel();
    auto balls = Place(c.balls);
    BoostIcon* hammer = HudButton(BoosterPanel::kHammerName);
    BoostIcon* moves = HudButton(BoosterPanel::kMovesName);
    ASSERT_TRUE(hammer && moves);
    // Gives the HUD some frames to come up before its count is read and its button pressed.
    Frames(10);
    EXPECT_EQ(hammer->BoostCount(), 2);

    // Two taps make a blow: this one arms the hammer without spending it, and the tap on a ball
    // uses it up.
    TapAt(CentreOf(hammer));
    ASSERT_EQ(lm->ActivatedBoostType(), BoostType::Hammer) << "armed";
    EXPECT_TRUE(hammer->highlighted());
    EXPECT_FALSE(moves->GetComponent<Button>()->interactable()) << "the other buttons lock";
    GameObject* tip = GameObject::FindIncludingInactive("LevelUI")->Find("Canvas/HammerToolTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->activeSelf());

    // Taken after arming, so the comparison at the end covers the blow itself.
    const int moveBefore = lm->Limit();
    TapAt(ScreenOf(balls[c.tapped]));
    EXPECT_EQ(lm->ActivatedBoostType(), BoostType::None) << "used up by the blow";
    EXPECT_EQ(r->UserInventory.HammerItemCounter, 1) << "one hammer spent";
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_TRUE(moves->GetComponent<Button>()->interactable());
    // The hammer is spent at once, but the balls need time to pop, so their state is read a second
    // later.
    Seconds(1.0f);
    std::vector<bool> smashed;
    for (auto* b : balls)
        smashed.push_back(Gone(b));
    EXPECT_EQ(smashed, c.smashed);
    EXPECT_EQ(lm->Limit(), moveBefore) << "a hammer blow is no move";
}

// Balls in a row lie 1 apart. A blow at x = 0 takes those at -1 and 1 and leaves those at -2 and
// 2; a blow at the end, -2, takes just one neighbour. The neighbours in the rows have different
// colours, so colour plays no part.
INSTANTIATE_TEST_SUITE_P(
    Boosters, HammerTest,
    ::testing::Values(HammerCase{"TheMiddleOfARow",
                                 {{0, -2, 0}, {1, -1, 0}, {2, 0, 0}, {3, 1, 0}, {0, 2, 0}},
                                 2,
                                 {false, true, true, true, false}},
                      HammerCase{"TheEndOfARow",
                                 {{0, -2, 0}, {1, -1, 0}, {2, 0, 0}, {3, 1, 0}, {0, 2, 0}},
                                 0,
                                 {true, true, false, false, false}},
                      HammerCase{"AColumnAndAFarBall",
                                 {{1, 0, -1}, {1, 0, 0}, {1, 0, 1}, {2, 3, 0}},
                                 1,
                                 {true, true, true, false}},
                      HammerCase{"ALoneBall", {{0, 0, 0}, {1, 3, 3}}, 0, {true, false}}),
    RowName());

TEST_F(BoostersScenario, TheArmedHammerPressedAgainIsPutAwayUnspent) {
    Records()->UserInventory.HammerItemCounter = 1;
    PlayEmptyLevel();
    auto balls = Place({{0, 0, 0}});
    BoostIcon* hammer = HudButton(BoosterPanel::kHammerName);
    ASSERT_NE(hammer, nullptr);
    TapAt(CentreOf(hammer));
    ASSERT_EQ(lm->ActivatedBoostType(), BoostType::Hammer);
    // The same button at the same place works as a toggle: armed, then put away. Since arming
    // spends nothing, the stock is still 1.
    TapAt(CentreOf(hammer));
    EXPECT_EQ(lm->ActivatedBoostType(), BoostType::None);
    EXPECT_FALSE(hammer->highlighted());
    EXPECT_EQ(records->UserInventory.HammerItemCounter, 1);
    TapAt(ScreenOf(balls[0]));
    Seconds(0.5f);
    EXPECT_FALSE(Gone(balls[0])) << "a tap without the hammer is no blow";
}

TEST_F(BoostersScenario, TheHammerStrikesEachBallOnce) {
    // The tapped ball is hit, then again among its neighbours: the second hit does nothing.
    Records()->UserInventory.HammerItemCounter = 1;
    PlayEmptyLevel();
    // At 0.9 apart the second ball is within reach of the blow, so exactly two destructions are
    // expected.
    auto balls = Place({{0, 0, 0}, {1, 0.9f, 0}});
    TapAt(CentreOf(HudButton(BoosterPanel::kHammerName)));
    std::vector<std::string> destroyed;
    // The test counts log lines, so the level has to let information messages through.
    Debug::SetMinimumLevel(LogLevel::Info);
    Debug::SetSink([&destroyed](LogLevel, const std::string& m) {
        // A search that starts and must end at position 0 tests whether the message begins with
        // the prefix.
        if (m.rfind("Destroy:", 0) == 0) destroyed.push_back(m);
    });
    TapAt(ScreenOf(balls[0]));
    Seconds(1.0f);
    // The sink holds a reference to the local list, so it has to be removed before the test
    // returns.
    Debug::SetSink(nullptr);
    EXPECT_TRUE(Gone(balls[0]) && Gone(balls[1]));
    EXPECT_EQ(destroyed.size(), 2u) << "one destruction a ball";
}

// ---- extra moves --------------------------------------------------------------------------------

struct MovesCase {
    const char* name;
    int presses;  ///< taps on the button, one frame apart
    int owned;
    int added;  ///< moves once the flight has landed
    int spent;
};

class ExtraMovesTest : public BoostersScenario, public ::testing::WithParamInterface<MovesCase> {};

TEST_P(ExtraMovesTest, TheFlightAddsFiveMovesOncePerFlight) {
    const MovesCase& c = GetParam();
    Records()->UserInventory.MoreMoveItemCounter = c.owned;
    PlayEmptyLevel();
    BoostIcon* moves = HudButton(BoosterPanel::kMovesName);
    ASSERT_NE(moves, nullptr);
    Frames(10);
    const int before = lm->Limit();
    // Each tap takes two frames, so even five presses fit into ten frames, about 0.17 s, while the
    // first flight is still on its way.
    for (int i = 0; i < c.presses; ++i)
        TapAt(CentreOf(moves));
    EXPECT_EQ(lm->Limit(), before) << "nothing until the flight lands";
    Seconds(1.0f);
    EXPECT_EQ(lm->Limit(), before + c.added);
    EXPECT_EQ(records->UserInventory.MoreMoveItemCounter, c.owned - c.spent);
    EXPECT_FALSE(moves->flightRunning());
}

// In the double and fivefold press there is stock left for another flight, so it is the running
// flight that stops the extra presses, not an empty counter. With none owned, no moves are added
// and the stock stays at 0.
INSTANTIATE_TEST_SUITE_P(Boosters, ExtraMovesTest,
                         ::testing::Values(MovesCase{"OnePress", 1, 2, 5, 1},
                                           MovesCase{"ADoublePress", 2, 2, 5, 1},
                                           MovesCase{"FivePressesInARow", 5, 3, 5, 1},
                                           MovesCase{"NoneOwnedOpensTheShop", 1, 0, 0, 0}),
                         RowName());

TEST_F(BoostersScenario, ASecondFlightAfterTheFirstLandedAddsFiveMore) {
    Records()->UserInventory.MoreMoveItemCounter = 2;
    PlayEmptyLevel();
    BoostIcon* moves = HudButton(BoosterPanel::kMovesName);
    const int before = lm->Limit();
    TapAt(CentreOf(moves));
    // The second tap must wait until the first flight has landed, or it would be ignored as in the
    // cases above. Two flights then add 5 + 5 = 10.
    Seconds(1.0f);
    TapAt(CentreOf(moves));
    Seconds(1.0f);
    EXPECT_EQ(lm->Limit(), before + 10);
    EXPECT_EQ(records->UserInventory.MoreMoveItemCounter, 0);
    // The label gets some frames to take up the empty stock before its text is read.
    Frames(10);
    EXPECT_EQ(moves->boostCount->text(), "+") << "an empty booster offers the shop";
}

TEST_F(BoostersScenario, OutOfMovesTheLossWaitsForTheFlightOnItsWay) {
    Records()->UserInventory.MoreMoveItemCounter = 1;
    PlayEmptyLevel();
    // Three balls of one colour in a column form the chain; the fourth, of another colour and off
    // to the side, stays on the board.
    auto balls = Place({{1, -1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 3, 3}});
    lm->SetLimit(1);
    // The last move, and at once the extra moves: the move settles before the flight lands.
    Input::InjectTouchBegan(support::kTapFinger, ScreenOf(balls[0]));
    Frames(1);
    // For each ball the finger moves one point away and back. The first ball is already under the
    // finger, so without the detour it would see no movement.
    for (size_t i = 0; i < 3; ++i) {
        Input::InjectTouchMoved(support::kTapFinger, ScreenOf(balls[i]) + Vector2(1, 1));
        Frames(1);
        Input::InjectTouchMoved(support::kTapFinger, ScreenOf(balls[i]));
        Frames(1);
    }
    Input::InjectTouchEnded(support::kTapFinger, ScreenOf(balls[2]));
    Frames(1);
    // The chain has used the last move, so from here on the game could declare the loss; the extra
    // moves are pressed in this very state.
    ASSERT_EQ(lm->Limit(), 0);
    TapAt(CentreOf(HudButton(BoosterPanel::kMovesName)));
    bool offered = false;
    // Three seconds are watched frame by frame, because an offer that came and went would not show
    // in the final state. The flight lands meanwhile and leaves 0 + 5 moves.
    for (int f = 0; f < 180; ++f) {
        Frames(1);
        offered = offered || lm->gameStatus() == GameState::PreFailed;
    }
    EXPECT_FALSE(offered) << "no out-of-moves offer while five moves are on their way";
    EXPECT_EQ(lm->gameStatus(), GameState::Playing);
    EXPECT_EQ(lm->Limit(), 5);
    EXPECT_EQ(records->UserInventory.MoreMoveItemCounter, 0);
}

// ---- a board without chains ---------------------------------------------------------------------

struct NoChainCase {
    const char* name;
    int hammers;
    bool glows;       ///< the hammer button is highlighted
    bool reshuffles;  ///< the board went through RegenLevel
};

class NoChainTest : public BoostersScenario, public ::testing::WithParamInterface<NoChainCase> {};

TEST_P(NoChainTest, TheHammerGlowsWhenOwnedElseTheBoardIsReshuffled) {
    const NoChainCase& c = GetParam();
    DataManager* r = Records();
    r->UserInventory.HammerItemCounter = c.hammers;
    // Without coins, the number of hammers owned is the one thing that differs between the cases.
    r->User.Coins = 0;
    PlayEmptyLevel();
    // Three neighbours of three different colours: no chain is possible.
    auto balls = Place({{0, -1, 0}, {1, 0, 0}, {2, 1, 0}});
    BoostIcon* hammer = HudButton(BoosterPanel::kHammerName);
    ASSERT_NE(hammer, nullptr);
    EXPECT_FALSE(hammer->highlighted());
    // Raises the event by hand, as if a move had just ended, to make the game look at the board.
    LevelManager::OnNextMove.Invoke();
    bool regen = false;
    for (int f = 0; f < 270; ++f) {
        Frames(1);
        // The state may have passed on by the end of the 270 frames, 4.5 s, so each frame is
        // checked and a single hit is remembered.
        regen = regen || lm->gameStatus() == GameState::RegenLevel;
    }
    EXPECT_EQ(hammer->highlighted(), c.glows);
    EXPECT_EQ(regen, c.reshuffles);

    // The rest needs a glowing button, so the case without a hammer ends here.
    if (!c.glows) return;
    // Starting a chain takes the reminder off.
    const Vector2 at = ScreenOf(balls[0]);
    Input::InjectTouchBegan(support::kTapFinger, at);
    Frames(1);
    Input::InjectTouchEnded(support::kTapFinger, at);
    Frames(1);
    EXPECT_FALSE(hammer->highlighted());
}

INSTANTIATE_TEST_SUITE_P(Boosters, NoChainTest,
                         ::testing::Values(NoChainCase{"AHammerOwned", 1, true, false},
                                           NoChainCase{"NoHammer", 0, false, true}),
                         RowName());

TEST_F(BoostersScenario, TheBotBringsTheHammerDownOnABoardWithoutChains) {
    Records()->UserInventory.HammerItemCounter = 1;
    PlayEmptyLevel();
    auto balls = Place({{0, -1, 0}, {1, 0, 0}, {2, 1, 0}});
    auto* bot = GameObject::Create("Bot")->AddComponent<AutoPlayer>();
    const int limit = lm->Limit();
    Seconds(8.0f);
    EXPECT_EQ(bot->boostersUsed(), 1);
    EXPECT_EQ(records->UserInventory.HammerItemCounter, 0);
    // All three go when the blow lands on the middle ball. From an end, the far ball would be 2
    // away and would stay, as in TheEndOfARow.
    EXPECT_TRUE(Gone(balls[0]) && Gone(balls[1]) && Gone(balls[2]));
    EXPECT_EQ(lm->Limit(), limit) << "through the hammer, not a move";
}

// ---- the booster offer of the menus
// ---------------------------------------------------------------

struct OfferCase {
    const char* name;
    BoostType type;
    int coins;
    bool bought;  ///< else the coin shop opens and nothing is charged
};

class BoostShopTest : public BoostersScenario, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(BoostShopTest, TheOfferIsPaidInCoinsAndCreditsItsBoosters) {
    const OfferCase& c = GetParam();
    DataManager* r = Records();
    PlayEmptyLevel();
    ASSERT_NE(InitScript::Instance, nullptr);
    // Despite the name, this sets the coins that pay for the offer; User.Coins is compared with
    // the same number below.
    InitScript::Instance->SetGems(c.coins);
    BoostShop* shop = BoostShop::Find();
    ASSERT_NE(shop, nullptr);
    shop->SetBoost(c.type);
    ASSERT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_EQ(shop->boostType, c.type);
    // The price is read from the label the player sees, and the expected balance is worked out
    // from it.
    const int price = std::stoi(shop->price->text());
    EXPECT_EQ(price, 500) << "one booster at its shop price";
    EXPECT_EQ(shop->count, 1);
    Frames(30);
    // The stock is noted before buying, so the check holds whatever it was: a purchase adds one, a
    // refusal none.
    const int before = BoostIcon::CountOf(c.type);
    ASSERT_TRUE(support::TapGlobal("BoostShop/Image/BtnBuy"));
    Frames(30);
    EXPECT_EQ(BoostIcon::CountOf(c.type), before + (c.bought ? 1 : 0));
    EXPECT_EQ(r->User.Coins, c.bought ? c.coins - price : c.coins);
    EXPECT_EQ(shop->gameObject()->activeSelf(), !c.bought) << "a purchase closes the offer";
    auto* coinShop = Core::Shop::CoinsShopDialog::Find();
    // The dialog may not exist when it was not needed; a null pointer then counts as closed.
    EXPECT_EQ(coinShop && coinShop->IsOpen(), !c.bought);
}

// The coins lie around the price of 500: 1000 leaves 500, exactly 500 is enough and leaves 0, and
// 499 is one too few, so the coin shop opens and the 499 stay.
INSTANTIATE_TEST_SUITE_P(Boosters, BoostShopTest,
                         ::testing::Values(OfferCase{"Flowers", BoostType::Flower, 1000, true},
                                           OfferCase{"AHammer", BoostType::Hammer, 500, true},
                                           OfferCase{"TooFewCoins", BoostType::Spiral, 499, false}),
                         RowName());

// ---- the pre-level ticks and the list of chosen boosters ----------------------------------------

/// One step on the pre-level buttons: a press, or the menu closed and opened again.
struct Step {
    enum Kind { Press, Reopen } kind;
    // Matters for a press alone; a reopening leaves it at None.
    BoostType type = BoostType::None;
};

struct TickCase {
    const char* name;
    std::vector<BoostType> listedBefore;  ///< the list when the menu first opens
    std::vector<Step> steps;
    std::vector<BoostType> listed;  ///< the list afterwards
    // In this fixed order, whereas `listed` keeps the order in which the kinds were ticked.
    std::vector<bool> ticks;        ///< flower, multicolor, spiral
};

class TickAgreementTest : public BoostersScenario,
                          public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickAgreementTest, TheTicksShowTheListAndAKindIsListedOnce) {
    const TickCase& c = GetParam();
    // Called for its effect: it loads the records and gives three of each booster to tick.
    Records();
    for (BoostType t : c.listedBefore)
        SaveBoost::Add(t);
    // A menu with the pre-level row, as the pre-level menu lays it out.
    GameObject* menu = GameObject::Create("Menu");
    // The row is built while the menu is off and comes up with it in one step, after the list has
    // been filled, as when a menu opens.
    menu->SetActive(false);
    GameObject* row = BoosterPanel::BuildPreLevelRow(menu, 0);
    menu->SetActive(true);
    auto button = [row](BoostType t) {
        return row->Find(BoosterPanel::PreLevelButtonName(t))->GetComponent<BoostIcon>();
    };
    for (const Step& s : c.steps) {
        if (s.kind == Step::Press) {
            // Calls the button's action directly, so no touch or screen position is involved.
            button(s.type)->ActivateBoost();
        } else {
            // Switching the menu off and on stands for closing and opening it. The buttons must
            // then show their ticks from the list, which lives outside the menu.
            menu->SetActive(false);
            menu->SetActive(true);
        }
        Frames(1);
    }
    // Compares the order as well: ticking the spiral and then the flower must give exactly that
    // sequence.
    EXPECT_EQ(SaveBoost::boostType, c.listed);
    std::vector<bool> ticks;
    for (BoostType t : {BoostType::Flower, BoostType::Multicolor, BoostType::Spiral}) {
        BoostIcon* b = button(t);
        ticks.push_back(b->check);
        // The flag and the visible mark are checked against each other, since either could be left
        // behind after a reopening.
        EXPECT_EQ(b->gameObject()->Find(BoostIcon::kCheck)->activeSelf(), b->check)
            << "the tick mark shows the tick";
    }
    EXPECT_EQ(ticks, c.ticks);
}

const Step Press(BoostType t) {
    return {Step::Press, t};
}
const Step kReopen{Step::Reopen};
constexpr BoostType F = BoostType::Flower, M = BoostType::Multicolor, S = BoostType::Spiral;

// In the last case the spiral is listed from the start: reopening keeps it, the first press takes
// it off and the second lists it again, so the list ends as it began.
INSTANTIATE_TEST_SUITE_P(
    Boosters, TickAgreementTest,
    ::testing::Values(
        TickCase{"OnePress", {}, {Press(F)}, {F}, {true, false, false}},
        TickCase{"PressedTwiceIsTakenOff", {}, {Press(F), Press(F)}, {}, {false, false, false}},
        TickCase{"TheOrderOfTicking", {}, {Press(S), Press(F)}, {S, F}, {true, false, true}},
        TickCase{"ReopenedTheTickStays", {}, {Press(M), kReopen}, {M}, {false, true, false}},
        // Before, a reopened menu showed no tick and the next press listed the
        // kind a second time.
        TickCase{"ReopenedAndPressedTakesItOff",
                 {},
                 {Press(M), kReopen, Press(M)},
                 {},
                 {false, false, false}},
        TickCase{"ListedBeforeShowsTicked", {S}, {}, {S}, {false, false, true}},
        TickCase{"ListedBeforeThenPressedAgain",
                 {S},
                 {kReopen, Press(S), Press(S)},
                 {S},
                 {false, false, true}}),
    RowName());

TEST(SaveBoostTest, AKindIsListedAtMostOnce) {
    // The list is static and may hold entries from an earlier test, so it is emptied before the
    // first step and again at the end.
    SaveBoost::Clear();
    SaveBoost::Add(BoostType::Flower);
    SaveBoost::Add(BoostType::Spiral);
    // The repeated flower is neither added a second time nor moved behind the spiral.
    SaveBoost::Add(BoostType::Flower);
    EXPECT_EQ(SaveBoost::boostType, (std::vector<BoostType>{BoostType::Flower, BoostType::Spiral}));
    SaveBoost::Remove(BoostType::Flower);
    EXPECT_EQ(SaveBoost::boostType, (std::vector<BoostType>{BoostType::Spiral}));
    SaveBoost::Clear();
}

}  // namespace
