// The nested boxes: the big one throwing two boxes onto board items (or diamonds when it cannot),
// the thrown box opening to let a diamond out and going back to its pool whole, the small one
// turning into a diamond.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/ItemPhysicsManger.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "specials/Diamond.h"
#include "specials/DiamondFixture.h"
#include "specials/Nested.h"
#include "specials/NestedBig.h"
#include "specials/NestedFlyAnimation.h"
#include "support/RowName.h"
#include "utility/LinqUtils.h"

using namespace engine;

namespace {

// Plays the nested boxes on a board without gravity and checks what a strike leaves behind. A case
// starts a level with a chosen pool, lays balls and a box, strikes the box through its
// IDestroyableComponent and then lets frames pass until flights or openings are over. Results are
// read from the scene, from the diamonds counted by the level manager, and from state shared by
// the whole game: the lower dynamic threshold and the random source. The pool has to exist before
// anything is placed, and balls must have outlived their just-pooled time before a big box is
// struck.
class NestedBoxTest : public DiamondFixture {
  protected:
    /// `n` balls in a row, `gap` apart; then long enough passes that none is fresh from the pool.
    std::vector<GameObject*> Balls(int n, float gap = 2.5f) {
        // The row is centred on x = 0: four balls at the default gap lie at -3.75, -1.25, 1.25 and
        // 3.75, a single one at 0. With n = 0 the list stays empty but the wait still runs.
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(Place("Item", {gap * (i - (n - 1) / 2.0f), 0}));
        Seconds(IPoolableComponent::JustPooledSeconds + 0.1f);
        return out;
    }
    // Finds boxes in play, not those waiting switched off in the pool: the throw table expects 0
    // from a pool that holds two spare boxes.
    static std::vector<Nested*> Boxes() { return GameObject::FindObjectsOfType<Nested>(); }
    static void Strike(GameObject* g) {
        g->GetComponent<IDestroyableComponent>()->Hit(g->transform().position(), true, true);
    }
    // Seconds from a strike after which diamonds sent flying by it are expected to have been
    // counted; 96 frames.
    static constexpr float kPastLanding = 1.6f;
};

// Off until a collider built after a scripted move sits where its body was moved: today it is
// rebuilt before the move and lands offset, so the thrown box misses the ball it replaces.
TEST_F(NestedBoxTest, ABigBoxThrowsTwoBoxesThatTakeThePlaceOfTwoItems) {
    StartLevel(kFullPool, 2);
    auto balls = Balls(4);
    // Positions are noted before the strike, because the balls that get replaced are switched off
    // by the time the boxes are down.
    std::vector<Vector2> lying;
    for (GameObject* b : balls)
        lying.push_back(b->transform().position());
    GameObject* big = Lay("Prefabs/Specials/NestedBoxBig", {0, 4});
    Frames(1);
    Strike(big);
    EXPECT_FALSE(big->activeSelf());
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (Nested* box : boxes)
        EXPECT_TRUE(box->GetComponent<NestedFlyAnimation>()->flying());

    // Flight and landing follow each other, so both times are waited out, with 0.1 s to spare.
    Seconds(NestedFlyAnimation::FlightTime + NestedFlyAnimation::LandTime + 0.1f);
    std::vector<Vector2> spots;
    for (Nested* box : boxes) {
        EXPECT_FALSE(box->GetComponent<NestedFlyAnimation>()->flying());
        auto* body = box->GetComponent<Rigidbody2D>();
        // Once down, a box has to move and collide like any other piece, so its body must be
        // dynamic and simulated.
        EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_TRUE(body->simulated());
        Vector2 at = box->transform().position();
        // The balls lie 2.5 apart, so a tolerance of 0.05 can match one ball at most, and its
        // index in lying is also its index in balls.
        auto under = std::find_if(lying.begin(), lying.end(),
                                  [&](Vector2 p) { return Vector2::Distance(p, at) < 0.05f; });
        ASSERT_NE(under, lying.end()) << "a box lands where an item lay";
        EXPECT_FALSE(balls[under - lying.begin()]->activeSelf()) << "and takes its place";
        spots.push_back(at);
    }
    EXPECT_GT(Vector2::Distance(spots[0], spots[1]), 1.0f) << "two different items";
    // Two of the four balls gave way to boxes; the other two must be untouched.
    EXPECT_EQ(
        std::count_if(balls.begin(), balls.end(), [](GameObject* b) { return b->activeSelf(); }),
        2);
}

// One row of the throw table: what the board and the pool offer, and how the two throws then split
// into boxes and diamonds.
struct ThrowCase {
    const char* name;
    int balls;
    std::vector<PoolEntry> pool;
    int boxes;           ///< boxes thrown
    // Read straight after the strike with no frame between, so it shows what the hit itself
    // credited.
    int creditedAtOnce;  ///< diamonds counted with nothing to fly
    int counted;         ///< diamonds counted once the flights are over
};

class BigBoxThrowTest : public NestedBoxTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(BigBoxThrowTest, EveryBoxItCannotThrowStillGivesItsDiamond) {
    const ThrowCase& c = GetParam();
    // The goal of 5 is above the 2 diamonds a row can yield, so the level is not won halfway
    // through.
    StartLevel(c.pool, 5);
    Balls(c.balls);
    GameObject* big = Lay("Prefabs/Specials/NestedBoxBig", {0, 4});
    Frames(1);
    Strike(big);
    EXPECT_FALSE(big->activeSelf());
    EXPECT_EQ(Boxes().size(), static_cast<size_t>(c.boxes));
    EXPECT_EQ(lm->TargetDiamonds(), c.creditedAtOnce);
    Seconds(kPastLanding);
    EXPECT_EQ(lm->TargetDiamonds(), c.counted);
}

const std::vector<PoolEntry> kItemsOnly{{"Prefabs/Items/Item", 12}};

// A throw needs both an item to land on and a box from the pool; otherwise it becomes a flying
// diamond, or an immediate credit when the pool has no diamond either. With one ball, one box
// flies and the other throw counts 1. A thrown box counts nothing until it is hit, hence 0 in the
// last row, where an amount of 0 still yields two boxes because the entry may expand.
INSTANTIATE_TEST_SUITE_P(
    NestedBox, BigBoxThrowTest,
    ::testing::Values(ThrowCase{"NoItemToLandOn", 0, kFullPool, 0, 0, 2},
                      ThrowCase{"OneItemToLandOn", 1, kFullPool, 1, 0, 1},
                      ThrowCase{"NoBoxInThePool",
                                3,
                                {{"Prefabs/Items/Item", 12}, {"Prefabs/Specials/diamond", 2}},
                                0,
                                0,
                                2},
                      ThrowCase{"NeitherBoxNorDiamond", 3, kItemsOnly, 0, 2, 2},
                      ThrowCase{"BoxesMadeOnDemand",
                                3,
                                {{"Prefabs/Items/Item", 12}, {"Prefabs/Specials/nested", 0}},
                                2,
                                0,
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ThresholdCase {
    const char* name;
    std::vector<Vector2> balls;  ///< the only items a box may land on
    // The threshold may only go down: with items at -2 and -5, 100 becomes -5, while -8 stays -8.
    float before, after;         ///< height of the balls' lower dynamic threshold
};

class BigBoxThresholdTest : public NestedBoxTest,
                            public ::testing::WithParamInterface<ThresholdCase> {};

// The balls under the two landing spots must be free to fall once the boxes land.
TEST_P(BigBoxThresholdTest, ComesDownToTheLowerOfTheTwoLandingItems) {
    StartLevel(kFullPool, 2);
    for (Vector2 at : GetParam().balls)
        Place("Item", at);
    Seconds(IPoolableComponent::JustPooledSeconds + 0.1f);
    GameObject* big = Lay("Prefabs/Specials/NestedBoxBig", {0, 4});
    Frames(1);
    // The threshold is static and outlives a level, so each row sets its own start value, right
    // before the strike so that no frame can change it.
    ItemPhysicsManger::SetLowerDinamicTreshold({0, GetParam().before});
    Strike(big);
    EXPECT_FLOAT_EQ(ItemPhysicsManger::LowerDinamicTreshold().y, GetParam().after);
}

// The last row has an item at -5, well under 100, yet the threshold stays: a single landing spot
// does not move it.
INSTANTIATE_TEST_SUITE_P(
    NestedBox, BigBoxThresholdTest,
    ::testing::Values(ThresholdCase{"lowersToTheLowerItem", {{-3, -2}, {3, -5}}, 100, -5},
                      ThresholdCase{"keepsALowerThreshold", {{-3, -2}, {3, -5}}, -8, -8},
                      ThresholdCase{"staysWithOneItemToLandOn", {{0, -5}}, 100, 100}),
    RowName());

/// The pair the random source gives for `candidates` after `seed`, as the big box draws it.
std::vector<IColorableComponent*> Draw(const std::vector<IColorableComponent*>& candidates,
                                       int draws, std::uint64_t seed) {
    // Seeding anew on each call makes the result depend on the seed and the candidates alone.
    // Draws follow one another from that state and the last is returned, so draws = 2 gives the
    // pair a second pick would get.
    Random::InitState(seed);
    std::vector<IColorableComponent*> pair;
    for (int i = 0; i < draws; ++i)
        pair = Utility::LinqUtils::TakeRandom(candidates, NestedBig::Throws);
    return pair;
}

// Expects a pair of two items; a distance of exactly MinApart counts as apart.
bool Close(const std::vector<IColorableComponent*>& pair) {
    return Vector2::Distance(pair[0]->transform().position(), pair[1]->transform().position()) <
           NestedBig::MinApart;
}

struct RepickCase {
    const char* name;
    bool firstClose, secondClose;  ///< how the first and the second draw fall
    int kept;                      ///< the draw that stands
};

class BigBoxRepickTest : public NestedBoxTest, public ::testing::WithParamInterface<RepickCase> {};

// Two balls side by side and two far apart: find a seed for each way the draws can fall, then
// see which draw the big box keeps.
TEST_P(BigBoxRepickTest, AClosePairIsDrawnAgainOnceAndTheSecondDrawStands) {
    StartLevel(kFullPool, 2);
    // The first two balls are 1 apart, while the next nearest pair is about 5.8 apart, so a draw
    // is either clearly close or clearly apart.
    for (Vector2 at : {Vector2{-1, 0}, Vector2{0, 0}, Vector2{-6, 3}, Vector2{6, -3}})
        Place("Item", at);
    Seconds(IPoolableComponent::JustPooledSeconds + 0.1f);
    std::vector<IColorableComponent*> candidates;
    NestedBig::Candidates({0, 0}, NestedBig::CandidateRadius, candidates);
    // All four must be within reach, including the outer two at about 6.7 from the centre, or the
    // draws would come from a smaller set.
    ASSERT_EQ(candidates.size(), 4u);
    const RepickCase& c = GetParam();
    std::uint64_t seed = 1;
    // Both draws are checked from the same seed, the second call replaying the first draw before
    // making its own. The limit ends the search if no seed fits, and the assertion below then
    // reports it.
    while (seed < 5000 && (Close(Draw(candidates, 1, seed)) != c.firstClose ||
                           Close(Draw(candidates, 2, seed)) != c.secondClose))
        ++seed;
    ASSERT_LT(seed, 5000u) << "no seed draws that way";
    auto expected = Draw(candidates, c.kept, seed);
    // The draws above moved the random source on, so it is set back to the seed for PickTargets to
    // see the same sequence.
    Random::InitState(seed);
    std::vector<IColorableComponent*> picked;
    NestedBig::PickTargets(candidates, picked);
    ASSERT_EQ(picked.size(), 2u);
    // The order within a pair does not matter; sorting by pointer lets the two be compared as
    // sets.
    std::sort(expected.begin(), expected.end());
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, expected);
    EXPECT_NE(picked[0], picked[1]) << "two different items";
}

// In the first two rows one draw is close and the other apart, so keeping the wrong one shows. In
// the last row the second pair stands although it is close too: there is no third draw.
INSTANTIATE_TEST_SUITE_P(NestedBox, BigBoxRepickTest,
                         ::testing::Values(RepickCase{"apartAtOnce", false, true, 1},
                                           RepickCase{"closeThenApart", true, false, 2},
                                           RepickCase{"closeTwice", true, true, 2}),
                         RowName());

TEST_F(NestedBoxTest, AHitBoxLetsOutADiamondAndGoesBackToItsPool) {
    StartLevel({{"Prefabs/Specials/nested", 1, false}, {"Prefabs/Specials/diamond_midle", 1}}, 1);
    GameObject* box = Place("nested", {0, 0});
    Frames(1);
    Strike(box);
    Frames(1);
    auto* diamond = GameObject::FindWithTag("diamond_midle")->GetComponent<Diamond>();
    ASSERT_TRUE(diamond->gameObject()->activeSelf());
    EXPECT_LT(Vector2::Distance(diamond->transform().position(), {0, 0}), 0.01f);
    EXPECT_FALSE(diamond->Collected) << "it waits a second";
    // The collider goes off as soon as the box opens, well before the box itself is switched off.
    EXPECT_FALSE(box->GetComponent<Collider2D>()->enabled());

    Seconds(Nested::DiamondDelay);
    EXPECT_TRUE(diamond->Collected);
    // With a goal of one, collecting this diamond is enough to end play; its count is checked only
    // after the flight.
    EXPECT_EQ(lm->gameStatus(), GameState::WaitBeforeWin);
    Seconds(0.5f);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(box->alive()) << "switched off, never destroyed";
    Seconds(kPastLanding);
    EXPECT_EQ(lm->TargetDiamonds(), 1);
}

TEST_F(NestedBoxTest, AReusedBoxComesBackWhole) {
    // A single box that may not be added to forces the pool to hand out the same one again, and a
    // goal of 3 keeps one diamond from winning the level.
    StartLevel({{"Prefabs/Specials/nested", 1, false}, {"Prefabs/Specials/diamond_midle", 1}}, 3);
    GameObject* box = Place("nested", {0, 0});
    Frames(1);
    // Scale and sorting layers are taken while the box is still whole, as the reference for its
    // second use.
    const Vector3 scale = box->transform().localScale();
    std::vector<std::string> layers;
    for (auto* r : box->GetComponentsInChildren<SpriteRenderer>(true))
        layers.push_back(r->sortingLayerName());
    Strike(box);
    Seconds(2.0f);
    ASSERT_FALSE(box->activeSelf());

    ASSERT_EQ(Place("nested", {3, 1}), box) << "the pool may not grow: the same box";
    Frames(1);
    EXPECT_FALSE(box->GetComponent<Nested>()->opening());
    EXPECT_FALSE(box->GetComponent<IDestroyableComponent>()->destroyed);
    EXPECT_TRUE(box->GetComponent<Collider2D>()->enabled());
    auto* body = box->GetComponent<Rigidbody2D>();
    EXPECT_TRUE(body->simulated());
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(box->transform().localScale(), scale);
    // Switched-off children are included here as in the first pass, so the lists match index by
    // index; the size check guards layers[i].
    auto renderers = box->GetComponentsInChildren<SpriteRenderer>(true);
    ASSERT_EQ(renderers.size(), layers.size());
    for (size_t i = 0; i < renderers.size(); ++i) {
        EXPECT_EQ(renderers[i]->color().a, 1.0f) << renderers[i]->gameObject()->name();
        EXPECT_EQ(renderers[i]->sortingLayerName(), layers[i])
            << renderers[i]->gameObject()->name();
    }
}

TEST_F(NestedBoxTest, ASmallBoxCountsOneDiamond) {
    StartLevel(kFullPool, 3);
    GameObject* small = Lay("Prefabs/Specials/NestedBoxSmall", {1, 1});
    Frames(1);
    Strike(small);
    EXPECT_FALSE(small->activeSelf());
    // The small box throws nothing: its diamond is in flight within the strike itself, and is
    // counted only once that flight ends.
    EXPECT_EQ(Diamond::InFlight(), 1);
    Seconds(kPastLanding);
    EXPECT_EQ(lm->TargetDiamonds(), 1);
    EXPECT_EQ(Diamond::InFlight(), 0);
}

}  // namespace
