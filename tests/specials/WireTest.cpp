// Wires lose one layer per hit; the outer layer of a two-layer wire ignores hits for a second
// after its inner layer goes.
#include "specials/Wire.h"

#include <gtest/gtest.h>

#include "board/IDestroyableComponent.h"
#include "specials/SpecialsTest.h"

using namespace engine;

namespace {

struct WireCase {
    const char* name;
    bool twoLayers;
    std::vector<float> hitsAt;  ///< seconds after the first hit
    bool outerGone;
};

class WireTest : public SpecialsTest, public ::testing::WithParamInterface<WireCase> {};

TEST_P(WireTest, EachLayerTakesAHitAndTheLastFallsAway) {
    const WireCase& c = GetParam();
    GameObject* wire =
        Make(c.twoLayers ? "Prefabs/Specials/Wire2" : "Prefabs/Specials/Wire", {0, 0});
    GameObject* inner = wire->GetComponent<Wire>()->smallWire.get();
    ASSERT_EQ(inner != nullptr, c.twoLayers);
    Frames(1);
    float now = 0.0f;
    for (float at : c.hitsAt) {
        Frames(FramesOf(at - now));
        now = at;
        // A ball popped next to the wire.
        wire->GetComponent<IDestroyableComponent>()->Hit({-1, 0}, true, false);
    }
    // Long enough for anything knocked off to fall out of the view (its bottom is at y = -10).
    Frames(FramesOf(4.0f));
    EXPECT_EQ(!wire->activeSelf(), c.outerGone);
    if (!c.outerGone) {
        EXPECT_NEAR(wire->transform().position().y, 0.0f, 1e-4f) << "the outer wire stays put";
    }
    if (inner) {
        EXPECT_FALSE(inner->activeSelf()) << "the first hit always takes the inner layer";
    }
}

class WirePauseTest : public SpecialsTest {};

TEST_F(WirePauseTest, KnockedWireHoldsStillWhileTheGameIsPaused) {
    GameObject* wire = Make("Prefabs/Specials/Wire", {0, 0});
    Frames(1);
    wire->GetComponent<IDestroyableComponent>()->Hit({-1, 0}, true, false);
    Frames(10);
    const Vector3 position = wire->transform().position();
    const float rotation = wire->transform().rotation();
    ASSERT_NE(rotation, 0.0f) << "it tumbles as it falls";

    Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(wire->transform().rotation(), rotation);
    EXPECT_EQ(wire->transform().position().y, position.y);

    Time::timeScale = 1.0f;
    Frames(5);
    EXPECT_NE(wire->transform().rotation(), rotation) << "and goes on once play resumes";
}

INSTANTIATE_TEST_SUITE_P(
    Wires, WireTest,
    ::testing::Values(WireCase{"OneLayerFallsAtTheFirstHit", false, {0.0f}, true},
                      WireCase{"TwoLayersLoseOnlyTheInnerToOneHit", true, {0.0f}, false},
                      WireCase{"TwoHitsWithinASecondLoseOnlyTheInner", true, {0.0f, 0.6f}, false},
                      WireCase{"TwoHitsASecondApartDropBoth", true, {0.0f, 1.2f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
