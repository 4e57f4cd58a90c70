// Balls in a water body made from the real template: they float, never count as held up, and
// rise with the water when a potion's fill raises it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/IHighlightableComponent.h"
#include "board/ItemPhysicsManger.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "specials/Water.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class WaterScenarioTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsSystem::Ensure();
        // A floor whose middle lies 1.5 below a ball resting on it.
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().SetPosition({0, -7});
        floor->AddComponent<BoxCollider2D>()->SetSize({12, 2});
    }

    /// Water standing on the floor's top (y = -6), `height` deep.
    static Water* WaterOf(float height) {
        nlohmann::json desc = {
            {"template", "Prefabs/Specials/Water"},
            {"position", {0, -6}},
            {"components", {{{"type", "RectTransform"}, {"sizeDelta", {9, height}}}}}};
        return SceneManager::Build(desc, "test")->GetComponent<Water>();
    }
    /// A board ball with its body control, dropped at `at`.
    static ItemPhysicsManger* Ball(Vector2 at) {
        GameObject* g = GameObject::Create("Ball");
        g->SetLayer(LayerMask::NameToLayer("Item"));
        g->transform().SetPosition(at);
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<CircleCollider2D>()->SetRadius(0.49f);
        g->AddComponent<IHighlightableComponent>();
        return g->AddComponent<ItemPhysicsManger>();
    }
};

struct SupportCase {
    const char* name;
    float waterHeight;  ///< 0: no water
    bool supported;
};

class WaterSupportTest : public WaterScenarioTest,
                         public ::testing::WithParamInterface<SupportCase> {};

TEST_P(WaterSupportTest, ABallRestingOnWaterNeverCountsAsHeldUp) {
    if (GetParam().waterHeight > 0) WaterOf(GetParam().waterHeight);
    ItemPhysicsManger* ball = Ball({0, -3});
    Frames(240);
    EXPECT_EQ(ball->GetColliderBelow(), GetParam().supported)
        << "ball at y " << ball->transform().position().y;
}

INSTANTIATE_TEST_SUITE_P(Water, WaterSupportTest,
                         ::testing::Values(SupportCase{"OnTheFloor", 0, true},
                                           SupportCase{"FloatingInDeepWater", 4, false},
                                           SupportCase{"OnTheFloorInShallowWater", 0.4f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterScenarioTest, AFloatingBallRisesWithTheWaterWhenItIsFilled) {
    Water* water = WaterOf(3);
    ItemPhysicsManger* ball = Ball({0, -2});
    Frames(300);
    const float before = ball->transform().position().y;
    EXPECT_GT(before, -4.0f) << "it floats near the buoyancy surface at y = -3.5";
    EXPECT_LT(before, -2.5f);

    water->FillLevel(5);
    Frames(420);
    EXPECT_NEAR(ball->transform().position().y - before, 5.0f, 0.3f);
}

}  // namespace
