/*
 * Runs Physics2D line casts, ray casts, overlaps and shape casts against a small scene on the x
 * axis: a ball at x = 2 and boxes at 4 and 6. SetUp builds that scene anew for each test, and a
 * test may then add, move, scale or switch off objects before it asks again. Hits are mostly
 * compared by object name through Names, so the order in which a query returns them is checked
 * too. Whether a test calls SyncTransforms or Frames before a query is often the very thing under
 * test.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "engine/Layers.h"
#include "engine/physics/PhysicsTest.h"

using namespace engine;

class QueriesTest : public PhysicsTest {
  protected:
    // Three static targets on the x axis, created out of distance order, on different layers.
    void SetUp() override {
        PhysicsTest::SetUp();
        Block("far", {6, 0}, {1, 1})->SetLayer(LayerMask::NameToLayer("Border"));
        Ball("near", {2, 0}, false)->SetLayer(LayerMask::NameToLayer("Item"));
        // Stays on the layer Block gives it, which must not be "Item": the AllButItem case expects
        // to find it.
        Block("mid", {4, 0}, {1, 1});
        Physics2D::SyncTransforms();  // built where they stand
    }
};

// One line cast and the names it should hit, listed from the `from` end. `name` becomes part of
// the test's name, so it must be unique and hold no spaces or punctuation.
struct LinecastCase {
    const char* name;
    Vector2 from, to;
    std::uint32_t mask;
    std::vector<std::string> expected;
};

class LinecastAllTest : public QueriesTest, public ::testing::WithParamInterface<LinecastCase> {};

TEST_P(LinecastAllTest, HitsInDistanceOrderWithinTheMask) {
    const LinecastCase& c = GetParam();
    auto hits = Physics2D::LinecastAll(c.from, c.to, c.mask);
    EXPECT_EQ(Names(hits), c.expected);
    // Starting at 1 lets lists of no hits or one hit pass without a comparison. Distances must
    // strictly grow, as in 1.5, 3.5, 5.5 for the Everything case.
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_LT(hits[i - 1].distance, hits[i].distance);
}

// The ball covers x from 1.5 to 2.5 and the boxes 3.5 to 4.5 and 5.5 to 6.5. StopsShort therefore
// ends just beyond "mid", and Misses runs at y = 2, above tops that reach only 0.5. StartsInside
// relies on queries reporting the collider they begin in.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinecastAllTest,
    ::testing::Values(
        LinecastCase{"Everything", {0, 0}, {10, 0}, LayerMask::Everything, {"near", "mid", "far"}},
        LinecastCase{"Backwards", {10, 0}, {0, 0}, LayerMask::Everything, {"far", "mid", "near"}},
        LinecastCase{"ItemOnly", {0, 0}, {10, 0}, LayerMask::GetMask("Item"), {"near"}},
        LinecastCase{"AllButItem", {0, 0}, {10, 0}, ~LayerMask::GetMask("Item"), {"mid", "far"}},
        LinecastCase{"NoLayers", {0, 0}, {10, 0}, 0u, {}},
        LinecastCase{"StopsShort", {0, 0}, {4.6f, 0}, LayerMask::Everything, {"near", "mid"}},
        LinecastCase{"StartsInside", {4, 0}, {10, 0}, LayerMask::Everything, {"mid", "far"}},
        LinecastCase{"Misses", {0, 2}, {10, 2}, LayerMask::Everything, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(QueriesTest, RaycastReportsTheNearestSurface) {
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    // The fraction is the distance over the ray's length: 1.5 / 10.
    EXPECT_NEAR(hit.fraction, 0.15f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f));  // too short
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {-1, 0}).collider, nullptr);
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 10.0f, ~LayerMask::GetMask("Item"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "mid");
    EXPECT_NEAR(hit.point.x, 3.5f, 0.02f);  // box faces carry Box2D's thin skin
}

TEST_F(QueriesTest, StartingInsideIsReportedOnlyWhenAsked) {
    // From the centre of "near", a length of 3 ends at x = 5: past the face of "mid" at 3.5, short
    // of "far" at 5.5.
    EXPECT_EQ(Names(Physics2D::RaycastAll({2, 0}, {1, 0}, 3.0f)),
              (std::vector<std::string>{"near", "mid"}));
    Physics2D::SetQueriesStartInColliders(false);
    EXPECT_EQ(Names(Physics2D::RaycastAll({2, 0}, {1, 0}, 3.0f)),
              (std::vector<std::string>{"mid"}));
}

TEST_F(QueriesTest, OverlapsAreNearestFirstWithTiesInCreationOrder) {
    Ball("tieA", {5, 3}, false);
    Ball("tieB", {3, 3}, false);  // as far from (4, 3) as tieA, made later
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({4, 3}, 1.2f)),
              (std::vector<std::string>{"tieA", "tieB"}));
    // "mid" was made before the tied pair but its centre is farther away.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({4, 1.8f}, 1.5f)),
              (std::vector<std::string>{"tieA", "tieB", "mid"}));
    // Radius 3 also reaches "mid" and "tieB", so only the mask keeps them out of the list.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({2, 0}, 3.0f, LayerMask::GetMask("Item"))),
              (std::vector<std::string>{"near"}));

    std::vector<Collider2D*> reused(5, nullptr);  // stale content is replaced, not appended to
    EXPECT_EQ(Physics2D::OverlapPointAll({6.2f, 0.2f}, reused), 1);
    EXPECT_EQ(Names(reused), (std::vector<std::string>{"far"}));
    // x = 5 lies in the gap between the boxes, and a miss gives null.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
}

TEST_F(QueriesTest, OverlapBoxTurnsWithItsAngle) {
    // A long thin box between "near" and "mid": it reaches them only when turned.
    EXPECT_TRUE(Physics2D::OverlapBoxAll({3, 0}, {0.2f, 4}, 0).empty());
    // Upright, the box spans x from 2.9 to 3.1; turned by 90 degrees it spans 1 to 5. Both
    // targets' centres are then 1 from its own, so "near" comes first because it was created
    // first.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({3, 0}, {0.2f, 4}, 90)),
              (std::vector<std::string>{"near", "mid"}));
}

TEST_F(QueriesTest, BoxCastSweepsInDistanceOrder) {
    auto hits = Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 10.0f);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"near", "mid", "far"}));
    EXPECT_NEAR(hits[0].distance, 1.25f, 0.03f);  // the box's front meets the ball at x = 1.5
    // The centroid is the box's centre at the moment of contact, not the contact point: 1.5 less
    // the half width of 0.25.
    EXPECT_NEAR(hits[0].centroid.x, 1.25f, 0.03f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 3.25f, 0.03f);

    // The radii add up to 1 and the centres are 0.9 apart in height, so they touch with the
    // normal's y near 0.9.
    hits = Physics2D::CircleCastAll({0, 0.9f}, 0.5f, {1, 0}, 10.0f);  // grazes over the ball
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "near");
    EXPECT_GT(hits[0].normal.y, 0.5f);
}

TEST_F(QueriesTest, TriggersAreSeenOnlyWhileQueriesHitTriggers) {
    GameObject* zone = Block("zone", {8, 0}, {1, 1});
    zone->GetComponent<Collider2D>()->SetIsTrigger(true);
    EXPECT_EQ(Physics2D::OverlapPoint({8, 0}), zone->GetComponent<Collider2D>());
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPoint({8, 0}), nullptr);
    EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {10, 0})),
              (std::vector<std::string>{"near", "mid", "far"}));
}

TEST_F(QueriesTest, DisabledCollidersAndInactiveObjectsLeaveQueriesAtOnce) {
    GameObject* mid = GameObject::FindByName("mid");
    // No sync follows the switches below, so each must take effect by the next query.
    mid->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);
    mid->GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_NE(Physics2D::OverlapPoint({4, 0}), nullptr);
    mid->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);
}

TEST_F(QueriesTest, MovedTransformsAreSeenAfterSyncOrStep) {
    GameObject* mid = GameObject::FindByName("mid");
    mid->transform().SetPosition(Vector3(4, 5, 0));
    EXPECT_NE(Physics2D::OverlapPoint({4, 0}), nullptr);  // not synced yet
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({4, 5}), nullptr);

    // The sync above left (4, 0) empty, so finding "mid" there again shows that a frame applies
    // the move by itself.
    mid->transform().SetPosition(Vector3(4, 0, 0));
    Frames(1);
    EXPECT_NE(Physics2D::OverlapPoint({4, 0}), nullptr);
}

TEST_F(QueriesTest, ScaledObjectsScaleTheirColliders) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform().SetLocalScale({2, 2, 1});
    GameObject* big = Ball("big", {0, 8}, false);
    // The ball keeps its place at (0, 8) but takes on the holder's scale of 2.
    big->transform().SetParent(&holder->transform(), true);
    EXPECT_NE(Physics2D::OverlapPoint({0.9f, 8}), nullptr);  // radius 1 with the parent's scale
    big->transform().SetLocalScale({0.5f, 0.5f, 1});         // back to radius 0.5
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 8}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({0.4f, 8}), nullptr);

    // Popping in from nothing: no shape at scale 0, a full one once grown.
    GameObject* popping = Ball("popping", {0, 12});
    popping->transform().SetLocalScale({0, 0, 1});
    Frames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 12}, ~0u), nullptr);
    popping->transform().SetLocalScale({1, 1, 1});
    Frames(1);
    // Asks where the ball is now, since it may have moved during the frames.
    EXPECT_NE(Physics2D::OverlapPoint(popping->transform().position(), ~0u), nullptr);
}

TEST_F(QueriesTest, AShapeRebuiltAfterAScriptedMoveSitsOnTheMovedBody) {
    GameObject* ball = Ball("moved", {0, 10});
    Physics2D::SyncTransforms();
    // Placed and given its shape back in one frame, as a thrown box is.
    auto* shape = ball->GetComponent<Collider2D>();
    // The shape must go before the move and return after it, with no sync between, so that it is
    // rebuilt while the body's move is still pending.
    shape->SetEnabled(false);
    ball->transform().SetPosition(Vector3(3, 12, 0));
    shape->SetEnabled(true);
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 10}), nullptr);
    // Where the shape would sit if the move of (3, 2) were applied twice: (3 + 3, 12 + 2).
    EXPECT_EQ(Physics2D::OverlapPoint({6, 14}), nullptr);
    Collider2D* hit = Physics2D::OverlapPoint({3, 12});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject(), ball);
}

// A query as wide as the world, the first of its size, into a list the caller keeps: the
// engine's scratch lists already hold the world's colliders, so it allocates nothing.
TEST_F(QueriesTest, AQueryOverTheWholeWorldAllocatesNothing) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    for (int i = 0; i < 400; ++i)
        Ball("b" + std::to_string(i),
             {static_cast<float>(i % 20), 3.0f + static_cast<float>(i / 20)}, false);
    Physics2D::SyncTransforms();
    std::vector<Collider2D*> hits;
    // Room for more than the 403 expected hits, so the caller's list need not grow while
    // allocations are counted.
    hits.reserve(512);
    Physics2D::OverlapPointAll({-50, -50}, hits);  // far from everything
    const std::uint64_t before = bench::AllocationCounter::count();
    const int found = Physics2D::OverlapCircleAll({10, 10}, 100, hits);
    // Read before the expectations, so that their own allocations are not counted.
    const std::uint64_t made = bench::AllocationCounter::count() - before;
    // The 400 balls made here and the three targets from SetUp.
    EXPECT_EQ(found, 403);
    EXPECT_EQ(made, 0u);
}
