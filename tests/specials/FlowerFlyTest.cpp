// The flying flower: the target it picks, its claim on it, and the landing.
#include "specials/FlowerFly.h"

#include <gtest/gtest.h>

#include "board/IDestroyableComponent.h"
#include "engine/SceneManager.h"
#include "specials/SpecialsTest.h"

using namespace engine;

namespace {

// Common ground for the flower tests. The claims live in a static list shared by all flowers, so
// it is emptied on both sides of each test; a leftover claim would hide a target or upsets the
// size checks.
class FlowerFlyTest : public SpecialsTest {
  protected:
    void SetUp() override {
        SpecialsTest::SetUp();
        FlowerFly::targets.clear();
        // Targets at rest, as on a settled board.
        Physics2D::SetGravity({0, 0});
        GameObject::FindByName("Main Camera")->AddComponent<Camera2DFollow>();
        Frames(1);
    }
    void TearDown() override {
        FlowerFly::targets.clear();
        SpecialsTest::TearDown();
    }
    // Starts above the targets and prefers "key_holder", so a tagged holder is taken before an
    // ordinary ball.
    static FlowerFly* Flower() {
        auto* f = Make("Prefabs/Effects/flower", {0, 8})->GetComponent<FlowerFly>();
        f->priorityTags = {"key_holder"};
        return f;
    }
};

TEST_F(FlowerFlyTest, TwoFlowersInFlightNeverShareATargetAndLandingReleasesIt) {
    GameObject* holder = Make("Prefabs/Specials/KeyHolder", {-2, 0});
    GameObject* ball = Make("Prefabs/Items/Item", {2, 0});
    // Gives both targets a frame to start before a flower looks for them.
    Frames(1);
    FlowerFly* first = Flower();
    FlowerFly* second = Flower();
    int landed = 0;
    // The order matters: the first launch claims the holder within the call, so the second finds
    // it taken and goes for the ball. Both callbacks raise the same counter, which must reach 2.
    first->Launch({0, 8}, [&landed] { ++landed; });
    second->Launch({0, 8}, [&landed] { ++landed; });
    ASSERT_TRUE(first->flying());
    ASSERT_TRUE(second->flying());
    EXPECT_EQ(FlowerFly::targets.size(), 2u);
    EXPECT_TRUE(FlowerFly::IsClaimed(holder)) << "the tagged target goes first";
    EXPECT_TRUE(FlowerFly::IsClaimed(ball)) << "then any ball nobody else is after";
    Frames(FramesOf(3.0f));
    EXPECT_EQ(landed, 2);
    EXPECT_TRUE(FlowerFly::targets.empty());
    EXPECT_TRUE(holder->GetComponent<IDestroyableComponent>()->destroyed);
    EXPECT_TRUE(ball->GetComponent<IDestroyableComponent>()->destroyed);
    EXPECT_FALSE(first->gameObject()->activeSelf());
}

TEST_F(FlowerFlyTest, WithNothingToFlyToTheFlowerGoesOff) {
    FlowerFly* f = Flower();
    // No callback and no target: the launch must end within the call, switch the flower off and
    // cope with the null callback.
    f->Launch({0, 8}, nullptr);
    EXPECT_FALSE(f->flying());
    EXPECT_FALSE(f->gameObject()->activeSelf());
}

TEST_F(FlowerFlyTest, ATargetThatPopsMidFlightStillEndsTheFlight) {
    GameObject* ball = Make("Prefabs/Items/Item", {2, 0});
    Frames(1);
    FlowerFly* f = Flower();
    int landed = 0;
    f->Launch({0, 8}, [&landed] { ++landed; });
    Frames(2);
    // The ball goes off two frames into the flight. The callback must still run exactly once,
    // since whoever launched the flower waits for it, and the claim must be released.
    ball->SetActive(false);
    Frames(2);
    EXPECT_EQ(landed, 1) << "nobody is kept waiting for it";
    EXPECT_FALSE(f->flying());
    EXPECT_TRUE(FlowerFly::targets.empty());
}

TEST_F(FlowerFlyTest, LeavingTheSceneForgetsEveryClaim) {
    WriteAsset("Scenes/empty.json", R"({"objects": []})");
    SceneManager::LoadSceneNow("empty");
    // Added after the first load, because that load would clear it too. The second load is the one
    // under test, and the claim is on a live object, so it is the scene change that drops it.
    FlowerFly::targets.emplace_back(GameObject::Create("Claimed"));
    SceneManager::LoadSceneNow("empty");
    EXPECT_TRUE(FlowerFly::targets.empty());
}

}  // namespace
