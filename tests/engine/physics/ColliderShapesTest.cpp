/*
 * Checks how polygon outlines are cut into convex pieces, and then how colliders built from shapes
 * behave in the physics world. The decomposer tests are pure geometry and need no world. The
 * others place objects, run frames or sync transforms, and compare resting heights, bounds and
 * point queries with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTest.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PolygonDecomposer.h"

using namespace engine;

struct OutlineCase {
    const char* name;
    std::vector<Vector2> outline;
    // An upper bound, so a better cut with fewer pieces still passes.
    size_t maxPieces;
};

class PolygonDecomposerTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(PolygonDecomposerTest, PiecesAreConvexSmallAndCoverTheOutline) {
    const OutlineCase& c = GetParam();
    auto pieces = PolygonDecomposer::Decompose(c.outline);
    ASSERT_FALSE(pieces.empty());
    EXPECT_LE(pieces.size(), c.maxPieces);
    float area = 0;
    for (const auto& p : pieces) {
        EXPECT_LE(p.size(), 8u);
        EXPECT_TRUE(PolygonDecomposer::IsConvex(p));
        EXPECT_GT(PolygonDecomposer::SignedArea2(p), 0.0f);  // counter-clockwise
        area += PolygonDecomposer::SignedArea2(p);
    }
    // SignedArea2 is used on both sides, so its scale cancels out. The outline's value is negative
    // when it runs clockwise, as the star does, hence the fabs. Equal sums rule out gaps, and
    // overlaps that would add area.
    EXPECT_NEAR(area, std::fabs(PolygonDecomposer::SignedArea2(c.outline)), 1e-3f);
}

std::vector<Vector2> Circle(int n, float r) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

std::vector<Vector2> Star() {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = -2 * Mathf::PI * static_cast<float>(i) / 10.0f;  // clockwise
        // Tips at 2.5 and inner corners at 1, which makes five corners concave.
        const float r = i % 2 ? 1.0f : 2.5f;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// The twelve-gon is convex but over the limit of 8 corners, so it needs two pieces, such as 8 + 6
// corners sharing a cut. In the last row the repeated points and the straight corner at (1, 0)
// must drop out, leaving a plain square.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonDecomposerTest,
    ::testing::Values(
        OutlineCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        OutlineCase{"ConvexTwelveGon", Circle(12, 2), 2},
        OutlineCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        OutlineCase{"UShape", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 3},
        OutlineCase{"ClockwiseStar", Star(), 6},
        OutlineCase{"StraightCornersAndRepeats",
                    {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
                    1}),
    [](const auto& info) { return info.param.name; });

TEST(PolygonDecomposerEdgeTest, DegenerateOutlinesGiveNoPieces) {
    EXPECT_TRUE(PolygonDecomposer::Decompose({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(PolygonDecomposer::Decompose({{0, 0}, {1, 1}, {2, 2}}).empty());
    std::string error;
    // The edges cross and the two halves cancel to zero area. Only the error is checked, not the
    // pieces.
    PolygonDecomposer::Decompose({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8, &error);  // a bow tie
    EXPECT_FALSE(error.empty());
}

class ColliderShapesTest : public PhysicsTest {};

TEST_F(ColliderShapesTest, ABallFallsIntoTheNotchOfAConcavePolygon) {
    GameObject* cup = GameObject::Create("cup");
    cup->AddComponent<PolygonCollider2D>()->SetPoints(
        {{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}});
    GameObject* ball = Ball("ball", {0, 5});
    Frames(180);
    // On the notch's floor (y = 1), not on an outline's hull (y = 3).
    EXPECT_NEAR(ball->transform().position().y, 1.51f, 0.03f);
    // The ball rests at about 1.51 with radius 0.5, so it covers y = 1.8. The next point lies
    // inside the cup's right wall.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.8f}), ball->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 2}), cup->GetComponent<Collider2D>());
}

TEST_F(ColliderShapesTest, BoundsAndOverlapPointFollowOffsetScaleAndRotation) {
    GameObject* g = GameObject::Create("box");
    g->transform().SetPosition(Vector3(1, 1, 0));
    g->transform().SetRotation(90);
    g->transform().SetLocalScale({2, 1, 1});
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize({1, 0.5f});
    box->SetOffset({0.5f, 0});
    // No frame runs in this test, so the transforms are brought to the physics by hand.
    Physics2D::SyncTransforms();
    // Local x is world y, scaled by 2: the box spans y 1..3 and x 0.75..1.25.
    const Bounds b = box->bounds();
    // The offset puts local x at 0..1, the scale makes it 0..2, and the 90 degree turn lays it
    // upwards from y = 1. Local y of ±0.25 becomes x around 1.
    EXPECT_NEAR(b.min().y, 1.0f, 0.02f);
    EXPECT_NEAR(b.max().y, 3.0f, 0.02f);
    EXPECT_NEAR(b.min().x, 0.75f, 0.02f);
    EXPECT_NEAR(b.max().x, 1.25f, 0.02f);
    EXPECT_TRUE(box->OverlapPoint({1, 2.8f}));
    EXPECT_FALSE(box->OverlapPoint({1, 0.8f}));
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(ColliderShapesTest, AddingARigidbodyMovesTheCollidersOntoIt) {
    GameObject* g = Ball("ball", {0, 5}, false);
    Frames(5);
    EXPECT_EQ(g->transform().position().y, 5.0f);  // a lone collider is static
    auto* rb = g->AddComponent<Rigidbody2D>();
    Frames(5);
    EXPECT_EQ(g->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    EXPECT_LT(g->transform().position().y, 5.0f);
    GameObject::Destroy(rb);
    Frames(1);
    // Read after the frame that removes the body, since Destroy does not take effect at once. From
    // here on the height must not change at all.
    const float y = g->transform().position().y;
    Frames(5);
    EXPECT_EQ(g->transform().position().y, y);
    EXPECT_EQ(g->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    // The collider outlives its body and can still be found where the fall stopped.
    EXPECT_NE(Physics2D::OverlapPoint({0, y}), nullptr);
}
