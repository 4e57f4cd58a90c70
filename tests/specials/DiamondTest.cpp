// The diamond: its flight to the counter, the count toward the target, the hold on the session
// while the last one flies, and what happens when the pool has none.
#include "specials/Diamond.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "specials/DiamondFixture.h"

using namespace engine;

namespace {

// Base for the suites below as well as for the plain tests: the parameterized classes derive from
// it, so they share the fixture's level and pool along with these helpers.
class DiamondTest : public DiamondFixture {
  protected:
    // Gives null when Place has nothing to give, so the first test asserts on the result before
    // touching it.
    Diamond* Take(Vector2 pos = {0, 0}) {
        GameObject* g = Place("diamond", pos);
        return g ? g->GetComponent<Diamond>() : nullptr;
    }
    // The session passes through two winning states, and a test that waits past the landing may
    // find it in either. WaitBeforeWin is left out on purpose: that is the hold before the win,
    // checked separately.
    static bool Won(GameState s) { return s == GameState::PreWinAnimations || s == GameState::Win; }
    // Seconds from Collect() until the diamond has surely landed. A flight is half over at 0.7 s,
    // so it takes about 1.4 s and this leaves roughly 0.2 s to spare.
    static constexpr float kPastLanding = 1.6f;
};

TEST_F(DiamondTest, ACollectedDiamondFliesToTheCounterAndCountsWhenItLands) {
    StartLevel(kFullPool, 3);
    Diamond* d = Take({2, -3});
    ASSERT_NE(d, nullptr);
    d->Collect();
    EXPECT_TRUE(d->IsCollected());
    // Collider and body go off within the Collect() call itself, before a frame passes, so board
    // physics cannot push the diamond or collect it again on its way.
    EXPECT_FALSE(d->GetComponent<Collider2D>()->enabled());
    EXPECT_FALSE(d->GetComponent<Rigidbody2D>()->simulated());
    EXPECT_EQ(d->gameObject()->GetComponentInChildren<SpriteRenderer>()->sortingLayerName(), "UI");
    EXPECT_TRUE(LevelManager::IsDiamondInFlight());

    Seconds(0.7f);
    // Halfway through, it crosses the middle of the screen.
    EXPECT_NEAR(d->transform().position().x, 0.0f, 0.5f);
    EXPECT_NEAR(d->transform().position().y, 0.0f, 0.5f);
    EXPECT_EQ(lm->TargetDiamonds(), 0) << "counted only when it lands";

    // Completes the wait to 1.6 s after Collect(), as 0.7 s has already been spent.
    Seconds(kPastLanding - 0.7f);
    EXPECT_EQ(lm->TargetDiamonds(), 1);
    EXPECT_FALSE(d->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_FALSE(LevelManager::IsDiamondInFlight());
    // One of three has been counted, so the landing must not end the level.
    EXPECT_EQ(lm->gameStatus(), GameState::Playing);
}

TEST_F(DiamondTest, TouchingTheLineTwiceCollectsOnce) {
    StartLevel(kFullPool, 3);
    GameObject* line = GameObject::Create("Chain");
    line->SetTag("chain");
    line->transform().SetPosition({0, -2, 0});
    // The line is built by hand: a thin trigger, 6 wide and 0.3 high, at y = -2, right under the
    // diamond's start. As a trigger it reports the touch without stopping the fall.
    auto* trigger = line->AddComponent<BoxCollider2D>();
    trigger->SetSize({6, 0.3f});
    trigger->SetIsTrigger(true);
    Diamond* d = Take({0, 0});
    // At 6 units a second the 2 units down to the line take about a third of a second, so the 0.5
    // s wait below is enough for the touch.
    d->GetComponent<Rigidbody2D>()->SetVelocity({0, -6});
    Seconds(0.5f);
    ASSERT_TRUE(d->Collected) << "the line collects what falls through it";
    // The collider is already off, so physics would not report a second touch; the handler is
    // called directly, and then Collect() once more. If either started another flight or count,
    // the total below would be 2.
    d->OnTriggerEnter2D(trigger);
    d->Collect();
    Seconds(kPastLanding);
    EXPECT_EQ(lm->TargetDiamonds(), 1);
}

// One row of the table. The diamond under test completes the target when counted + flying + 1
// reaches total, and holds must agree with that sum.
struct LastDiamondCase {
    const char* name;
    int total;
    int counted;  ///< diamonds already at the counter
    int flying;   ///< diamonds already on their way
    bool holds;   ///< this one completes the target: the session waits for it
};

class LastDiamondTest : public DiamondTest,
                        public ::testing::WithParamInterface<LastDiamondCase> {};

TEST_P(LastDiamondTest, TheDiamondThatCompletesTheTargetHoldsTheSessionUntilItLands) {
    const LastDiamondCase& c = GetParam();
    StartLevel(kFullPool, c.total);
    for (int i = 0; i < c.counted; ++i)
        lm->AddTargetDiamond();
    // Collected one after another with no frame between, so these are still in the air when the
    // diamond under test is collected. They start at x = 0, -1 and so on, clear of the one at x =
    // 3.
    for (int i = 0; i < c.flying; ++i)
        Take({-1.0f * i, 0})->Collect();
    Take({3, 0})->Collect();
    // Read straight after Collect(), before time moves: the hold has to be set by the collection,
    // not by the landing.
    EXPECT_EQ(lm->gameStatus() == GameState::WaitBeforeWin, c.holds);
    Seconds(kPastLanding);
    // Every diamond lands and counts whether or not the session was held; the hold decides only
    // about the win.
    EXPECT_EQ(lm->TargetDiamonds(), c.counted + c.flying + 1);
    EXPECT_EQ(Won(lm->gameStatus()), c.holds);
}

// In the last row nothing has reached the counter: 0 counted, 1 flying and this one make 2 of 2. A
// rule that looked only at counted diamonds would see 1 of 2 and miss the hold.
INSTANTIATE_TEST_SUITE_P(Diamond, LastDiamondTest,
                         ::testing::Values(LastDiamondCase{"TheOnlyOne", 1, 0, 0, true},
                                           LastDiamondCase{"OneOfTwo", 2, 0, 0, false},
                                           LastDiamondCase{"TheSecondOfTwo", 2, 1, 0, true},
                                           LastDiamondCase{"WhileTheOtherStillFlies", 2, 0, 1,
                                                           true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each row has one diamond counted and one flying, which makes 2 after the landing. That meets a
// total of 2 and falls short of 3.
struct OutOfMovesCase {
    const char* name;
    int total;
    bool wins;  ///< false: the out-of-moves offer once it lands
};

class OutOfMovesTest : public DiamondTest, public ::testing::WithParamInterface<OutOfMovesCase> {};

TEST_P(OutOfMovesTest, TheLevelIsNotLostWhileADiamondItNeedsFlies) {
    // The last argument leaves the level with no moves, so an unmet target would normally mean a
    // loss.
    StartLevel(kFullPool, GetParam().total, 0);
    for (int i = 0; i < 1; ++i)
        lm->AddTargetDiamond();
    Take()->Collect();
    // Asked while the diamond is in the air and only one is counted. The answer must wait for the
    // landing, because 1 is short of both totals and the level would be lost too early.
    lm->CheckWin();  // the settled last move
    EXPECT_NE(lm->gameStatus(), GameState::PreFailed);
    Seconds(kPastLanding);
    // The test does not call CheckWin() again, so the landing itself has to settle the level as
    // won or as out of moves.
    EXPECT_EQ(Won(lm->gameStatus()), GetParam().wins);
    EXPECT_EQ(lm->gameStatus() == GameState::PreFailed, !GetParam().wins);
}

INSTANTIATE_TEST_SUITE_P(Diamond, OutOfMovesTest,
                         ::testing::Values(OutOfMovesCase{"ItWasTheLastOne", 2, true},
                                           OutOfMovesCase{"OneMoreWasNeeded", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiamondTest, ADiamondWaitingToBeCollectedAlreadyCountsAsFlying) {
    // With a target of 2 and no moves, this diamond neither completes the target nor leaves it
    // met. That keeps the hold and the win out of the way, and the only question is whether the
    // level is lost.
    StartLevel(kFullPool, 2, 0);
    Diamond* d = Take();
    d->DelayedCollect(1.0f);
    // The two differ during the delay: the field turns true when the flight starts, while the
    // method is already true from the moment the collection is scheduled.
    EXPECT_FALSE(d->Collected);
    EXPECT_TRUE(d->IsCollected()) << "no longer a target for the camera or the line";
    lm->CheckWin();
    EXPECT_NE(lm->gameStatus(), GameState::PreFailed);
    // Past the 1 s delay but far from the landing, so the diamond is in flight and the level still
    // open.
    Seconds(1.1f);
    EXPECT_TRUE(d->Collected);
    EXPECT_EQ(lm->gameStatus(), GameState::Playing);
}

struct EmptyPoolCase {
    const char* name;
    std::vector<PoolEntry> pool;
};

class EmptyPoolTest : public DiamondTest, public ::testing::WithParamInterface<EmptyPoolCase> {};

TEST_P(EmptyPoolTest, ADiamondThatCannotBeHadIsCreditedAtOnce) {
    StartLevel(GetParam().pool, 5);
    const int before = lm->TargetDiamonds();
    // Both pools do hold a plain "diamond", but the request is for the other tag. The count is
    // read with no time passing, so a diamond sent flying instead would leave it unchanged and
    // fail the test.
    Diamond::ReleaseCollected("diamond_midle", {0, 0});
    EXPECT_EQ(lm->TargetDiamonds(), before + 1);
}

// Two ways to come up empty: the pool has no entry for the tag, or it has one of size 0 whose last
// field forbids growth.
INSTANTIATE_TEST_SUITE_P(
    Diamond, EmptyPoolTest,
    ::testing::Values(EmptyPoolCase{"NoEntry", {{"Prefabs/Specials/diamond", 1}}},
                      EmptyPoolCase{"EntryThatMayNotGrow",
                                    {{"Prefabs/Specials/diamond", 1},
                                     {"Prefabs/Specials/diamond_midle", 0, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiamondTest, APoolThatMayGrowAlwaysHasOneMore) {
    // The entry starts at size 0 and does not forbid growth, so each of the three releases needs a
    // new diamond. None may be credited at once, which is why InFlight() is checked before time
    // moves.
    StartLevel({{"Prefabs/Specials/diamond", 0}}, 5);
    for (int i = 0; i < 3; ++i)
        Diamond::ReleaseCollected("diamond", {0, 0});
    EXPECT_EQ(Diamond::InFlight(), 3);
    Seconds(kPastLanding);
    EXPECT_EQ(lm->TargetDiamonds(), 3);
}

TEST_F(DiamondTest, AReusedDiamondComesBackReady) {
    // A pool of one that may not grow: the second Take() can only succeed by handing back the same
    // object, with whatever its first flight left on it.
    StartLevel({{"Prefabs/Specials/diamond", 1, false}}, 5);
    Diamond* d = Take({1, 1});
    const Vector3 scale = d->transform().localScale();
    // Goes through the delayed path, so that the pending state has to be cleared on reuse as well
    // as the collected one. The wait below covers the 0.1 s delay and then the flight.
    d->DelayedCollect(0.1f);
    Seconds(0.2f + kPastLanding);
    ASSERT_FALSE(d->gameObject()->activeSelf());
    ASSERT_EQ(Take({4, 4}), d) << "the same diamond, from its pool";
    EXPECT_FALSE(d->IsCollected());
    EXPECT_TRUE(d->GetComponent<Collider2D>()->enabled());
    EXPECT_TRUE(d->GetComponent<Rigidbody2D>()->simulated());
    EXPECT_EQ(d->transform().localScale(), scale);
    auto* sprite = d->gameObject()->GetComponentInChildren<SpriteRenderer>();
    // The flight had put the sprite on the "UI" layer; left there, a reused diamond would be drawn
    // over the board.
    EXPECT_EQ(sprite->sortingLayerName(), "Default");
    EXPECT_EQ(sprite->color(), Color::white());
}

TEST_F(DiamondTest, ALaidDiamondKeepsStillUntilItsFallStarts) {
    StartLevel(kFullPool, 1);
    auto* d = Lay("Prefabs/Specials/diamond", {0, 2})->GetComponent<Diamond>();
    EXPECT_TRUE(d->held());
    EXPECT_FALSE(d->GetComponent<Rigidbody2D>()->simulated());
    // The diamond stays held for about a second after this call: still held at 0.9 s, let go by
    // 1.1 s. Its body is simulated only from then on, so it cannot drop early.
    d->StartFall();
    Seconds(0.9f);
    EXPECT_TRUE(d->held());
    Seconds(0.2f);
    EXPECT_FALSE(d->held());
    EXPECT_TRUE(d->GetComponent<Rigidbody2D>()->simulated());
}

}  // namespace
