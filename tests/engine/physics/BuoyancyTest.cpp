/*
 * Drops a ball or a box into a trigger volume with a buoyancy effector, lets it settle, and checks
 * the range of heights it bobs through. A body outside the effector's mask must sink to the floor
 * instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Layers.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/PhysicsTest.h"

using namespace engine;

struct FloatCase {
    const char* name;
    bool box;
    bool masked;  ///< the body's layer is outside the effector's mask
};

class BuoyancyTest : public PhysicsTest, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(BuoyancyTest, BodiesInTheWaterFloatAtTheSurface) {
    const FloatCase& c = GetParam();
    Block("bottom", {0, -0.5f}, {8, 1});
    GameObject* water = Block("water", {0, 3}, {8, 6});  // surface at y = 4
    // A trigger lets the body fall in instead of landing on top.
    water->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* fx = water->AddComponent<BuoyancyEffector2D>();
    // Measured from the water's centre at y = 3, hence the surface at 4.
    fx->surfaceLevel = 1;
    fx->colliderMask = c.masked ? ~LayerMask::GetMask("Item") : ~0u;

    GameObject* body = GameObject::Create("body");
    body->SetLayer(LayerMask::NameToLayer("Item"));
    body->transform().SetPosition(Vector3(0, 6, 0));
    body->AddComponent<Rigidbody2D>();
    if (c.box) {
        body->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    } else {
        body->AddComponent<CircleCollider2D>();
    }
    // Nine seconds to settle before measuring.
    Frames(540);
    // Start values beyond any real height, so the first sample replaces both.
    float low = 1e9f, high = -1e9f;  // over the last second, as it bobs
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        low = std::min(low, body->transform().position().y);
        high = std::max(high, body->transform().position().y);
    }
    if (c.masked) {
        // The floor's top is y = 0, so the centre rests at the half size, 0.4 or 0.5, plus a gap
        // of about 0.01.
        EXPECT_NEAR(low, c.box ? 0.41f : 0.51f, 0.03f);  // on the bottom
    } else {
        // Mass 1 in fluid of density 2: a bit more than half of it under the surface.
        EXPECT_GT(low, 3.5f);
        EXPECT_LT(high, 4.3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BuoyancyTest,
                         ::testing::Values(FloatCase{"Ball", false, false},
                                           FloatCase{"Box", true, false},
                                           FloatCase{"MaskedBallSinks", false, true}),
                         [](const auto& info) { return info.param.name; });
