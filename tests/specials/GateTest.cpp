/*
 * Runs one gate through simulated time and reads its position after each stretch. Nothing may move
 * before OnEnterGame is invoked, so three idle seconds come first. From that call the waits add
 * up: closed at 1.95 s, part way at 2.45 s, and at rest by 3.15 s at x = 4, three units from its
 * start, with y unchanged.
 */
#include "specials/Gate.h"

#include <gtest/gtest.h>

#include "session/LevelManager.h"
#include "specials/SpecialsTest.h"

using namespace engine;

namespace {

class GateTest : public SpecialsTest {};

TEST_F(GateTest, SlidesThreeUnitsAsideOverOneSecondTwoSecondsAfterTheLevelIsEntered) {
    GameObject* gate = Make("Prefabs/Specials/Gate", {1, 2});
    Frames(FramesOf(3.0f));
    EXPECT_NEAR(gate->transform().position().x, 1.0f, 1e-4f) << "closed until the level starts";

    LevelManager::OnEnterGame.Invoke();
    Frames(FramesOf(1.95f));
    EXPECT_NEAR(gate->transform().position().x, 1.0f, 1e-4f);
    Frames(FramesOf(0.5f));
    const float midway = gate->transform().position().x;
    EXPECT_GT(midway, 1.0f);
    EXPECT_LT(midway, 4.0f);
    Frames(FramesOf(0.7f));
    EXPECT_NEAR(gate->transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(gate->transform().position().y, 2.0f, 1e-4f);
}

}  // namespace
