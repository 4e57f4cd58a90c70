/*
 * Exercises how frozen board balls are woken, held back and counted as settled, using real bodies
 * and colliders in a headless engine scene. The fixture builds balls that are either static
 * (frozen) or dynamic, and the tests act on them through the item control on each ball or through
 * a WaitWhileFall polled by hand. Waking shows up as a body turning from static to dynamic, and a
 * refused wake as waitWake. The count of active bodies is shared by all items, so tests of the
 * wake limit set it themselves just before the call they check.
 */
#include "board/ItemPhysicsManger.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/Camera2DFollow.h"
#include "board/IHighlightableComponent.h"
#include "board/WaitWhileFall.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ItemPhysicsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter is static and outlives a test's objects, so a leftover count would use up
        // wake slots in the next test.
        ItemPhysicsManger::activeBodies = 0;
    }

    /// A ball body at `pos`, frozen or falling, with its body control.
    GameObject* Ball(Vector2 pos, RigidbodyType2D type, bool selectable = true,
                     GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create("Ball", parent);
        g->SetLayer(8);
        g->transform().SetPosition(pos);
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        // Without gravity a dynamic ball stays where it was placed and keeps the velocity a test
        // gives it, so speeds and positions in the checks are exact.
        rb->SetGravityScale(0);
        g->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        g->AddComponent<IHighlightableComponent>()->selectable = selectable;
        g->AddComponent<ItemPhysicsManger>();
        return g;
    }
    static Rigidbody2D* Body(GameObject* g) { return g->GetComponent<Rigidbody2D>(); }
};

TEST_F(ItemPhysicsTest, SettledOnlyWhenEverySelectableBallIsSlowerThanOneUnitPerSecond) {
    GameObject* a = Ball({0, 0}, RigidbodyType2D::Dynamic);
    GameObject* b = Ball({3, 0}, RigidbodyType2D::Dynamic);
    GameObject* obstacle = Ball({6, 0}, RigidbodyType2D::Dynamic, false);
    Body(a)->SetVelocity({0, -0.5f});
    Body(b)->SetVelocity({0, -1.5f});
    Body(obstacle)->SetVelocity({0, -5});
    WaitWhileFall wait;
    EXPECT_TRUE(wait.keepWaiting()) << "b still falls";
    // Now a moves at 0.5 and b at 0.9, both under the limit of 1. The obstacle still moves at 5,
    // but it was built with selectable false.
    Body(b)->SetVelocity({0.9f, 0});
    EXPECT_FALSE(wait.keepWaiting()) << "an obstacle's speed does not count";
}

TEST_F(ItemPhysicsTest, APoppedBallsLastSpeedDoesNotHoldTheBoard) {
    GameObject* a = Ball({0, 0}, RigidbodyType2D::Dynamic);
    Body(a)->SetVelocity({0, -6});
    WaitWhileFall wait;
    a->SetActive(false);
    EXPECT_FALSE(wait.keepWaiting());
}

TEST_F(ItemPhysicsTest, AJitteringBallCountsAsSettledAfterTheBound) {
    GameObject* a = Ball({0, 0}, RigidbodyType2D::Dynamic);
    auto wait = std::make_shared<WaitWhileFall>();
    // The bound is in seconds and is turned into frames at 60 per second. The loop stops two
    // frames short of it, and the three frames that follow end one frame past it.
    const int boundFrames = static_cast<int>(WaitWhileFall::kSettleBound * 60.0f);
    for (int i = 0; i < boundFrames - 2; ++i) {
        // The direction flips each frame but the speed stays 3, well above the settled limit, so
        // the wait can't end early through slowness.
        Body(a)->SetVelocity({i % 2 ? 3.0f : -3.0f, 0});
        ASSERT_TRUE(wait->keepWaiting()) << "frame " << i;
        Frames(1);
    }
    Frames(3);
    // The ball is made fast again right before the last check, so only the elapsed time can end
    // the wait.
    Body(a)->SetVelocity({3, 0});
    EXPECT_FALSE(wait->keepWaiting());
}

TEST_F(ItemPhysicsTest, PullAboveWakesOnlyTheFrozenItemsStackedAbove) {
    GameObject* popped = Ball({0, 0}, RigidbodyType2D::Dynamic);
    // The two balls above sit slightly to either side of the popped one, at heights 1.1 and 6, so
    // the pull must allow some sideways offset and reach well beyond the touching neighbour.
    GameObject* above = Ball({0.3f, 1.1f}, RigidbodyType2D::Static);
    GameObject* high = Ball({-0.4f, 6}, RigidbodyType2D::Static);
    GameObject* beside = Ball({4, 1}, RigidbodyType2D::Static);
    GameObject* below = Ball({0, -1.1f}, RigidbodyType2D::Static);
    Frames(1);
    popped->GetComponent<ItemPhysicsManger>()->PullAbove();
    EXPECT_EQ(Body(above)->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(Body(high)->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(Body(beside)->bodyType(), RigidbodyType2D::Static);
    EXPECT_EQ(Body(below)->bodyType(), RigidbodyType2D::Static);
}

TEST_F(ItemPhysicsTest, APullWakesTheNearestFrozenItemsFirstWhenFewMayWake) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera2DFollow>();
    // The wake limit is tested with the camera scrolling, and each item is given this camera
    // below.
    cam->needToScroll = true;
    GameObject* popped = Ball({0, 0}, RigidbodyType2D::Dynamic);
    // The far ball is created before the near one, so waking in order of creation would pick the
    // wrong ball.
    GameObject* far = Ball({0.2f, 9}, RigidbodyType2D::Static);
    GameObject* moving = Ball({0, 2}, RigidbodyType2D::Dynamic);
    GameObject* near = Ball({-0.3f, 4}, RigidbodyType2D::Static);
    for (GameObject* g : {popped, far, moving, near})
        g->GetComponent<ItemPhysicsManger>()->camera = cam;
    Frames(1);
    // Leaves exactly one free slot. It is set after the frame, so it overwrites whatever the count
    // was by then. The ball at height 2 is nearest but already dynamic, so the slot must go to the
    // one at height 4.
    ItemPhysicsManger::activeBodies = ItemPhysicsManger::kMaxActiveBodies - 1;
    popped->GetComponent<ItemPhysicsManger>()->PullAbove();
    EXPECT_EQ(Body(near)->bodyType(), RigidbodyType2D::Dynamic) << "nearest first";
    EXPECT_EQ(Body(far)->bodyType(), RigidbodyType2D::Static);
    EXPECT_TRUE(far->GetComponent<ItemPhysicsManger>()->waitWake);
    EXPECT_FALSE(moving->GetComponent<ItemPhysicsManger>()->waitWake) << "a moving ball is no wake";
}

TEST_F(ItemPhysicsTest, ItemOfFindsWhatGetComponentFinds) {
    GameObject* ball = Ball({0, 0}, RigidbodyType2D::Static);
    auto* body = ball->GetComponent<ItemPhysicsManger>();
    const Collider2D& collider = *ball->GetComponent<Collider2D>();
    EXPECT_EQ(ItemPhysicsManger::ItemOf(collider), body);
    body->SetEnabled(false);
    EXPECT_EQ(ItemPhysicsManger::ItemOf(collider), body) << "a disabled one is still found";
    body->SetEnabled(true);
    // Destroys just the item component, so the ball and the collider reference stay valid. Removal
    // is completed later, which is why the lookup is checked both before and after a frame.
    GameObject::Destroy(body);
    EXPECT_EQ(ItemPhysicsManger::ItemOf(collider), nullptr) << "one being destroyed is not";
    Frames(1);
    EXPECT_EQ(ItemPhysicsManger::ItemOf(collider), nullptr);
    // A replacement on the same object must be found through the same collider, so an earlier
    // empty result must not stick.
    auto* again = ball->AddComponent<ItemPhysicsManger>();
    EXPECT_EQ(ItemPhysicsManger::ItemOf(collider), again);
    GameObject* plain = GameObject::Create("Wall");
    EXPECT_EQ(ItemPhysicsManger::ItemOf(*plain->AddComponent<CircleCollider2D>()), nullptr);
}

TEST_F(ItemPhysicsTest, APullLeavesAFrozenItemBeingDestroyedAlone) {
    GameObject* popped = Ball({0, 0}, RigidbodyType2D::Dynamic);
    GameObject* above = Ball({0, 2}, RigidbodyType2D::Static);
    Frames(1);
    // No frame runs between this and the pull, so the pull meets an item that is marked for
    // destruction but still attached. At height 2 straight above, it would otherwise be woken.
    GameObject::Destroy(above->GetComponent<ItemPhysicsManger>());
    popped->GetComponent<ItemPhysicsManger>()->PullAbove();
    EXPECT_EQ(Body(above)->bodyType(), RigidbodyType2D::Static);
}

TEST_F(ItemPhysicsTest, APullFindsItemsFrozenAfterAPullThatHadNothingToWake) {
    GameObject* popped = Ball({0, 0}, RigidbodyType2D::Dynamic);
    GameObject* above = Ball({0, 2}, RigidbodyType2D::Dynamic);
    Frames(1);
    auto* pull = popped->GetComponent<ItemPhysicsManger>();
    pull->PullAbove();
    // The body is frozen directly, not through its item control, so the second pull must notice a
    // change the item was not told about.
    Body(above)->SetBodyType(RigidbodyType2D::Static);
    pull->PullAbove();
    EXPECT_EQ(Body(above)->bodyType(), RigidbodyType2D::Dynamic) << "made static since";
    GameObject* spare = GameObject::Create("Spare");
    spare->SetActive(false);
    // Built under an inactive parent, this ball is frozen but not active in the scene during the
    // next pull. Once the parent is activated, a later pull has to find it.
    GameObject* added = Ball({0.2f, 4}, RigidbodyType2D::Static, true, spare);
    pull->PullAbove();
    spare->SetActive(true);
    Frames(1);
    pull->PullAbove();
    EXPECT_EQ(Body(added)->bodyType(), RigidbodyType2D::Dynamic) << "a frozen ball woken since";
}

TEST_F(ItemPhysicsTest, WhileTheCameraScrollsAtMostFortyBodiesWake) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera2DFollow>();
    cam->needToScroll = true;
    GameObject* g = Ball({0, 0}, RigidbodyType2D::Static);
    auto* body = g->GetComponent<ItemPhysicsManger>();
    body->camera = cam;
    ItemPhysicsManger::activeBodies = ItemPhysicsManger::kMaxActiveBodies;
    body->SetSleep(false);
    EXPECT_TRUE(body->waitWake);
    EXPECT_EQ(Body(g)->bodyType(), RigidbodyType2D::Static);
    // Frees one slot. The repeated call takes it, which clears waitWake and brings the count back
    // to the limit.
    ItemPhysicsManger::activeBodies -= 1;
    body->SetSleep(false);
    EXPECT_FALSE(body->waitWake);
    EXPECT_EQ(Body(g)->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(ItemPhysicsManger::activeBodies, ItemPhysicsManger::kMaxActiveBodies);
}

struct SupportCase {
    const char* name;
    // Position of the other ball's centre; the tested item sits at the origin and both have radius
    // 0.5.
    Vector2 other;
    int otherLayer;
    bool supported;
};

class ItemPhysicsSupportTest : public ItemPhysicsTest,
                               public ::testing::WithParamInterface<SupportCase> {};

TEST_P(ItemPhysicsSupportTest, SupportedOnlyBySomethingClearlyBelowAndNeverByWater) {
    GameObject* item = Ball({0, 0}, RigidbodyType2D::Static);
    GameObject* other = Ball(GetParam().other, RigidbodyType2D::Static);
    // Replaces the layer 8 that Ball gives, before the frame runs and the support is queried.
    other->SetLayer(GetParam().otherLayer);
    Frames(1);
    EXPECT_EQ(item->GetComponent<ItemPhysicsManger>()->GetColliderBelow(), GetParam().supported);
}

// The first two balls are about equally close, with centres 1.07 and 1.04 apart and so a small gap
// in both cases; what differs is the direction. The water row repeats the first row's position, so
// the layer alone changes its result.
INSTANTIATE_TEST_SUITE_P(Supports, ItemPhysicsSupportTest,
                         ::testing::Values(SupportCase{"BallBelow", {0.2f, -1.05f}, 8, true},
                                           SupportCase{"BallBeside", {1.0f, -0.3f}, 8, false},
                                           SupportCase{"WaterBelow", {0.2f, -1.05f}, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
