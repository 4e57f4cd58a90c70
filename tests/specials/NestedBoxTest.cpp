// The nested boxes: the big one throwing two boxes onto board items (or diamonds when it cannot),
// the thrown box opening to let a diamond out and going back to its pool whole, the small one
// turning into a diamond.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/IDestroyableComponent.h"
#include "engine/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "specials/Diamond.h"
#include "specials/DiamondFixture.h"
#include "specials/Nested.h"
#include "specials/NestedFlyAnimation.h"

using namespace engine;

namespace {

class NestedBoxTest : public DiamondFixture {
  protected:
    /// `n` balls in a row, `gap` apart; then long enough passes that none is fresh from the pool.
    std::vector<GameObject*> Balls(int n, float gap = 2.5f) {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(Place("Item", {gap * (i - (n - 1) / 2.0f), 0}));
        Seconds(IPoolableComponent::JustPooledSeconds + 0.1f);
        return out;
    }
    static std::vector<Nested*> Boxes() { return GameObject::FindObjectsOfType<Nested>(); }
    static void Strike(GameObject* g) {
        g->GetComponent<IDestroyableComponent>()->Hit(g->transform().position(), true, true);
    }
    static constexpr float kPastLanding = 1.6f;
};

// Off until a collider built after a scripted move sits where its body was moved: today it is
// rebuilt before the move and lands offset, so the thrown box misses the ball it replaces.
TEST_F(NestedBoxTest, ABigBoxThrowsTwoBoxesThatTakeThePlaceOfTwoItems) {
    StartLevel(kFullPool, 2);
    auto balls = Balls(4);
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

    Seconds(NestedFlyAnimation::FlightTime + NestedFlyAnimation::LandTime + 0.1f);
    std::vector<Vector2> spots;
    for (Nested* box : boxes) {
        EXPECT_FALSE(box->GetComponent<NestedFlyAnimation>()->flying());
        auto* body = box->GetComponent<Rigidbody2D>();
        EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_TRUE(body->simulated());
        Vector2 at = box->transform().position();
        auto under = std::find_if(lying.begin(), lying.end(),
                                  [&](Vector2 p) { return Vector2::Distance(p, at) < 0.05f; });
        ASSERT_NE(under, lying.end()) << "a box lands where an item lay";
        EXPECT_FALSE(balls[under - lying.begin()]->activeSelf()) << "and takes its place";
        spots.push_back(at);
    }
    EXPECT_GT(Vector2::Distance(spots[0], spots[1]), 1.0f) << "two different items";
    EXPECT_EQ(
        std::count_if(balls.begin(), balls.end(), [](GameObject* b) { return b->activeSelf(); }),
        2);
}

struct ThrowCase {
    const char* name;
    int balls;
    std::vector<PoolEntry> pool;
    int boxes;           ///< boxes thrown
    int creditedAtOnce;  ///< diamonds counted with nothing to fly
    int counted;         ///< diamonds counted once the flights are over
};

class BigBoxThrowTest : public NestedBoxTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(BigBoxThrowTest, EveryBoxItCannotThrowStillGivesItsDiamond) {
    const ThrowCase& c = GetParam();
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
    EXPECT_FALSE(box->GetComponent<Collider2D>()->enabled());

    Seconds(Nested::DiamondDelay);
    EXPECT_TRUE(diamond->Collected);
    EXPECT_EQ(lm->gameStatus(), GameState::WaitBeforeWin);
    Seconds(0.5f);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(box->alive()) << "switched off, never destroyed";
    Seconds(kPastLanding);
    EXPECT_EQ(lm->TargetDiamonds(), 1);
}

TEST_F(NestedBoxTest, AReusedBoxComesBackWhole) {
    StartLevel({{"Prefabs/Specials/nested", 1, false}, {"Prefabs/Specials/diamond_midle", 1}}, 3);
    GameObject* box = Place("nested", {0, 0});
    Frames(1);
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
    EXPECT_EQ(Diamond::InFlight(), 1);
    Seconds(kPastLanding);
    EXPECT_EQ(lm->TargetDiamonds(), 1);
    EXPECT_EQ(Diamond::InFlight(), 0);
}

}  // namespace
