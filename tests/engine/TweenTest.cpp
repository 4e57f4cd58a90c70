/*
 * Starts tweens on an object's transform, runs frames and checks the value reached, the completion
 * callback and the number still active. The frame counts follow from steps of 1/60 s, with a few
 * frames to spare wherever a tween has to finish. Pausing, destroying the object and killing
 * through the handle are covered too, as are a burst that must not allocate and the end values of
 * the easing curves.
 */
#include "AllocationCounter.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "support/EngineTest.h"

using namespace engine;

class TweenTest : public EngineTest {};

TEST_F(TweenTest, MoveReachesTargetAndCompletesOnce) {
    auto* go = GameObject::Create("T");
    int completed = 0;
    Tweens::Move(go->transform(), {6, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
    });
    Frames(15);
    // Fifteen of thirty frames is halfway, x = 3. Each frame moves it 0.2, so the tolerance allows
    // for being one frame off.
    EXPECT_NEAR(go->transform().position().x, 3.0f, 0.25f);
    Frames(20);
    EXPECT_FLOAT_EQ(go->transform().position().x, 6.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DiesQuietlyWithItsObjectAndFreezesWhenPaused) {
    auto* go = GameObject::Create("T");
    bool called = false;
    auto h = Tweens::Scale(go->transform(), 2.0f, 1.0f).OnComplete([&] { called = true; });
    Time::timeScale = 0;
    Frames(10);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f);
    Time::timeScale = 1;
    GameObject::Destroy(go);
    // Two seconds, twice the tween's length: the callback stays uncalled because the object is
    // gone, not because time was short.
    Frames(120);
    EXPECT_FALSE(called);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, YoyoLoopsReturnAndKillCompleteJumpsToEnd) {
    auto* go = GameObject::Create("T");
    // Out and back are two loops of 0.25 s, 30 frames in all, so after 40 it rests at its start.
    Tweens::LocalMove(go->transform(), {1, 0, 0}, 0.25f).SetLoops(2, LoopType::Yoyo);
    Frames(40);
    EXPECT_NEAR(go->transform().localPosition().x, 0.0f, 1e-5);
    auto h = Tweens::LocalMove(go->transform(), {4, 0, 0}, 10.0f);
    Frames(1);
    // After one frame of a ten-second move, true asks for the end value instead of leaving x near
    // 0.
    h.Kill(true);
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 4.0f);
}

TEST_F(TweenTest, ShakeReturnsToStart) {
    auto* go = GameObject::Create("T");
    go->transform().SetLocalPosition({1, 1, 0});
    Tweens::ShakePosition(go->transform(), 0.3f, {0.5f, 0.5f, 0});
    Frames(5);
    EXPECT_NE(go->transform().localPosition(), (Vector3{1, 1, 0}));
    Frames(30);
    // Compared exactly: the start position must be put back, not merely approached.
    EXPECT_EQ(go->transform().localPosition(), (Vector3{1, 1, 0}));
}

// Room made before play holds a burst of tweens started in one frame: none allocates.
TEST_F(TweenTest, ABurstWithinTheRoomMadeForItAllocatesNothing) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    constexpr int kBurst = 200;
    auto* go = GameObject::Create("T");
    // Reserve takes a total, so tweens already active are added to the burst.
    Tweens::Reserve(Tweens::ActiveCount() + kBurst);
    int completed = 0;
    const std::uint64_t before = bench::AllocationCounter::count();
    for (int i = 0; i < kBurst; ++i)
        Tweens::Scale(go->transform(), 2.0f, 0.05f).OnComplete([&completed] { ++completed; });
    Frames(5);
    const std::uint64_t made = bench::AllocationCounter::count() - before;
    EXPECT_EQ(completed, kBurst);
    EXPECT_EQ(made, 0u);
}

TEST(EaseTest, EndpointsAreExact) {
    // The loop ends at InOutBounce, so an ease declared after it is not covered until this bound
    // moves.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-4) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-4) << e;
    }
}
