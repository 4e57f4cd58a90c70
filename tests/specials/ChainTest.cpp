// The collection line: the board's direction it sets, its trigger, and collecting on touch.
#include "specials/Chain.h"

#include <gtest/gtest.h>

#include "board/ICameraTarget.h"
#include "board/ICollectable.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/PolygonRenderer.h"
#include "specials/SpecialsTest.h"

using namespace engine;

namespace {

/// A stand-in for any of the camera's targets (a diamond when its rank is 0).
class TargetProbe : public Component, public ICameraTarget, public ICollectable {
  public:
    int rank = DiamondRank;
    bool collected = false;
    // Counts calls, because the flag alone would look the same after a second collection.
    int collects = 0;
    int CameraTargetRank() const override { return rank; }
    bool IsCollected() override { return collected; }
    void Collect() override {
        ++collects;
        collected = true;
    }
};

struct TargetSpec {
    int rank;
    float y;
    bool collected = false;
};

// The line's height, the targets in the order they are created, and the board's direction before
// and after the line appears.
struct DirectionCase {
    const char* name;
    float chainY;
    std::vector<TargetSpec> targets;
    float before;
    float after;
};

class ChainDirectionTest : public SpecialsTest,
                           public ::testing::WithParamInterface<DirectionCase> {};

// The targets are created before the line, because the line picks its target while it is being
// instantiated; the result is checked without running a frame.
TEST_P(ChainDirectionTest, TheLineAboveTheFirstTargetTurnsTheBoardOverOutright) {
    const DirectionCase& c = GetParam();
    for (const TargetSpec& t : c.targets) {
        GameObject* g = GameObject::Create("Target");
        g->transform().SetPosition({0, t.y});
        auto* probe = g->AddComponent<TargetProbe>();
        probe->rank = t.rank;
        probe->collected = t.collected;
    }
    // The direction is static and keeps its value from one level or test to the next, so each case
    // sets its own start.
    Camera2DFollow::direction = c.before;
    SceneManager::Instantiate("Prefabs/Specials/Chain", Vector3(0, c.chainY, 0));
    EXPECT_EQ(Camera2DFollow::direction, c.after);
}

constexpr int kDiamond = ICameraTarget::DiamondRank;
constexpr int kBig = ICameraTarget::BigNestedRank;
constexpr int kBox = ICameraTarget::NestedRank;
constexpr int kHolder = ICameraTarget::KeyHolderRank;

// Diamonds come first, then big boxes, boxes and key holders; collected targets are skipped. A
// line below the chosen target gives 1, one above it gives -1. In WithoutDiamondsABigBoxComesFirst
// the line at 0 is above the big box at -5, giving -1, although the box and the holder at 5 would
// give 1. BelowAfterAnUpsideDownLevel goes from -1 to 1, so the value is set outright, not
// multiplied.
INSTANTIATE_TEST_SUITE_P(
    Chain, ChainDirectionTest,
    ::testing::Values(
        DirectionCase{"BelowADiamond", -8, {{kDiamond, 0}}, 1, 1},
        DirectionCase{"AboveADiamond", 8, {{kDiamond, 0}}, 1, -1},
        DirectionCase{"BelowAfterAnUpsideDownLevel", -8, {{kDiamond, 0}}, -1, 1},
        DirectionCase{"OnlyTheFirstDiamondCounts", 0, {{kDiamond, 5}, {kDiamond, -5}}, 1, 1},
        DirectionCase{
            "CollectedDiamondsDoNotCount", 0, {{kDiamond, -5, true}, {kDiamond, 5}}, 1, 1},
        DirectionCase{
            "WithoutDiamondsABigBoxComesFirst", 0, {{kHolder, 5}, {kBox, 5}, {kBig, -5}}, 1, -1},
        DirectionCase{"ThenABox", 0, {{kHolder, 5}, {kBox, -5}}, 1, -1},
        DirectionCase{"ThenAKeyHolder", 0, {{kHolder, -5}}, 1, -1},
        DirectionCase{"NoTargetLeavesItAsItIs", 8, {}, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A drawing and the trigger expected for it. Size and offset are in the object's own units, before
// its scale is applied.
struct TriggerCase {
    const char* name;
    std::vector<Vector2> vertices;  ///< empty: the template's line, 9 long and centred
    float scale;
    Vector2 size, offset;
};

class ChainTriggerTest : public SpecialsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(ChainTriggerTest, TheTriggerSpansTheDrawingAndIsThreeTenthsHigh) {
    const TriggerCase& c = GetParam();
    // The object is placed away from the origin so that a trigger offset computed from world
    // positions would show up as wrong.
    nlohmann::json desc = {
        {"template", "Prefabs/Specials/Chain"}, {"position", {1, 2}}, {"scale", c.scale}};
    // With no vertices given, the override is left out and the template's own drawing remains.
    if (!c.vertices.empty()) {
        nlohmann::json vs = nlohmann::json::array();
        for (Vector2 v : c.vertices)
            vs.push_back({v.x, v.y});
        desc["components"] = {{{"type", "PolygonRenderer"}, {"vertices", vs}}};
    }
    // The trigger already has its shape when Build returns, so no frame is needed.
    GameObject* g = SceneManager::Build(desc, "test");
    auto* box = g->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_NEAR(box->size().x, c.size.x, 1e-4f);
    EXPECT_NEAR(box->size().y, c.size.y, 1e-4f);
    EXPECT_NEAR(box->offset().x, c.offset.x, 1e-4f);
    EXPECT_NEAR(box->offset().y, c.offset.y, 1e-4f);
}

// DrawnFromItsLeftEnd runs from x 0 to 6, so the trigger is 6 wide with its centre at (0 + 6) / 2
// = 3. The drawing is 0.25 high, yet the trigger is 0.3. Scaled expects the same numbers as
// Centred, since the scale of 2 belongs to the object and not to the collider's size.
INSTANTIATE_TEST_SUITE_P(
    Chain, ChainTriggerTest,
    ::testing::Values(TriggerCase{"Centred", {}, 1, {9, 0.3f}, {0, 0}},
                      TriggerCase{"Scaled", {}, 2, {9, 0.3f}, {0, 0}},
                      TriggerCase{"DrawnFromItsLeftEnd",
                                  {{0, -0.125f}, {6, -0.125f}, {6, 0.125f}, {0, 0.125f}},
                                  1,
                                  {6, 0.3f},
                                  {3, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class ChainCollectTest : public SpecialsTest {};

TEST_F(ChainCollectTest, ADiamondFallingThroughTheLineIsCollectedOnce) {
    SceneManager::Instantiate("Prefabs/Specials/Chain", Vector3(0, -5, 0));
    GameObject* g = GameObject::Create("Diamond");
    g->transform().SetPosition({0, -3});
    // The body makes the probe fall, and the circle added next gives the line's trigger something
    // to touch.
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    auto* diamond = g->AddComponent<TargetProbe>();
    // 90 frames are 1.5 s, time enough to fall from y -3 past the line at -5 to below -6.
    Frames(90);
    EXPECT_LT(g->transform().position().y, -6.0f) << "the line does not stop it";
    // The circle is 0.8 across and can overlap the trigger for several steps, yet the whole
    // crossing must count as one collection.
    EXPECT_EQ(diamond->collects, 1);
}

}  // namespace
