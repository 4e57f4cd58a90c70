// The multicolor's bolt: ten points from the bomb towards its target, the last at nine tenths
// of the way, and gone after half a second.
#include "specials/Lightning.h"

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "specials/SpecialsTest.h"

using namespace engine;

namespace {

class LightningTest : public SpecialsTest {};

TEST_F(LightningTest, TheBoltRunsNineTenthsOfTheWayAndIsGoneAfterHalfASecond) {
    GameObject* g = Make("Prefabs/Effects/lightning", {0, 0});
    auto* bolt = g->GetComponent<Lightning>();
    bolt->perlin = false;
    bolt->SetLight({0, 0}, {10, 0});
    Frames(1);
    auto* line = g->GetComponent<LineRenderer>();
    ASSERT_EQ(line->positionCount(), Lightning::kPoints);
    EXPECT_NEAR(line->GetPosition(0).x, 0.0f, 1e-4f);
    EXPECT_NEAR(line->GetPosition(Lightning::kPoints - 1).x, 9.0f, 1e-4f);
    EXPECT_EQ(bolt->posList.back(), Vector2(10, 0));
    Ref<GameObject> made(g);
    Frames(FramesOf(0.6f));
    EXPECT_TRUE(!made || !made->activeSelf()) << "made for this strike: destroyed";
}

TEST_F(LightningTest, TheJitterThrowsPointsAcrossTheBoltNotAlongIt) {
    GameObject* g = Make("Prefabs/Effects/lightning", {0, 0});
    g->GetComponent<Lightning>()->SetLight({0, 0}, {0, 10});
    Frames(1);
    auto* line = g->GetComponent<LineRenderer>();
    for (int i = 0; i < Lightning::kPoints; ++i)
        EXPECT_NEAR(line->GetPosition(i).y, static_cast<float>(i), 1e-4f) << "point " << i;
}

}  // namespace
