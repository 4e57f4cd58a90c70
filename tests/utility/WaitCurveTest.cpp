/*
 * Drives the curve waits frame by frame and checks when their callbacks run and when they stop
 * waiting. A wait started on an owner advances with the frames; one started without an owner is
 * over before Start returns. WaitCurves groups several waits and can itself be awaited by a
 * coroutine.
 */
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "support/EngineTest.h"
#include "utility/WaitCurve.h"
#include "utility/WaitCurves.h"

using namespace engine;
using namespace Utility;

class WaitCurveTest : public EngineTest {
  protected:
    // Made on first use, so the test without an owner creates no object at all.
    Component* owner() {
        if (!owner_) owner_ = GameObject::Create("Owner")->AddComponent<Component>();
        return owner_;
    }
    Component* owner_ = nullptr;
};

TEST_F(WaitCurveTest, CurvesEndingAtZeroFinishOnTheFirstFrame) {
    int updates = 0, finished = 0;
    auto w = WaitCurve::Start(
        owner(), AnimationCurve({{0, 1, 0, 0}}), AnimationCurve({{0, 2, 0, 0}}),
        [&](float x, float y) {
            ++updates;
            EXPECT_EQ(x, 1);
            EXPECT_EQ(y, 2);
        },
        nullptr, nullptr, [&] { ++finished; });
    // The first update comes from Start itself. The next frame only finishes the wait, so the
    // count stays at 1.
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(w->keepWaiting());
    Frames(1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(w->keepWaiting());
}

TEST_F(WaitCurveTest, StepFiresOnceEvenAtElapsedZero) {
    int steps = 0;
    // The predicate is true for every sample, so only the stepFired latch keeps the action from
    // repeating. lastStep ends at 0, which shows that an elapsed time of zero is a valid step and
    // not a sign of "none yet".
    auto w = WaitCurve::Start(
        owner(), AnimationCurve::Linear(0, 0, 0.2f, 1), AnimationCurve(), [](float, float) {},
        [](float) { return true; }, [&] { ++steps; });
    Frames(20);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(w->stepFired);
    EXPECT_EQ(w->lastStep, 0.0f);
}

TEST_F(WaitCurveTest, WaitNoCurveEasesToTheEnd) {
    Vector2 last;
    auto w = WaitNoCurve::Start(owner(), {0, 0}, {4, 2}, 0.5f, [&](float x, float y) {
        last = {x, y};
    });
    Frames(10);
    EXPECT_GT(last.x, 0.0f);
    EXPECT_LT(last.x, 4.0f);
    Frames(30);
    EXPECT_FALSE(w->keepWaiting());
    // The last update must land on the target itself, not on the last eased value before it.
    EXPECT_FLOAT_EQ(last.x, 4.0f);
    EXPECT_FLOAT_EQ(last.y, 2.0f);
}

TEST_F(WaitCurveTest, WaitCurvesFinishesAfterAllOfItsWaits) {
    auto a = WaitNoCurve::Start(owner(), {0, 0}, {1, 1}, 0.1f, [](float, float) {});
    auto b = WaitNoCurve::Start(owner(), {0, 0}, {1, 1}, 0.5f, [](float, float) {});
    WaitCurves all({a, b});
    bool resumed = false;
    // The lambda takes pointers as parameters instead of capturing. Parameters are copied into the
    // coroutine's frame, but captures would stay in the temporary lambda, which is gone before the
    // coroutine resumes.
    owner()->StartCoroutine([](WaitCurves* w, bool* done) -> Routine {
        co_await WaitFor(*w);
        *done = true;
    }(&all, &resumed));
    Frames(15);
    // By now the 0.1 s wait is over and the 0.5 s one is not, so the group must still hold the
    // coroutine.
    EXPECT_EQ(all.finished(), 1);
    EXPECT_FALSE(resumed);
    Frames(30);
    EXPECT_EQ(all.finished(), 2);
    EXPECT_TRUE(resumed);
}

TEST_F(WaitCurveTest, WithoutAnOwnerItFinishesAtOnce) {
    int updates = 0, finished = 0;
    auto w = WaitCurve::Start(
        nullptr, AnimationCurve::Linear(0, 0, 1, 1), AnimationCurve(),
        [&](float, float) { ++updates; }, nullptr, nullptr, [&] { ++finished; });
    EXPECT_FALSE(w->keepWaiting());
    EXPECT_EQ(finished, 1);
    auto eased =
        WaitNoCurve::Start(nullptr, {0, 0}, {1, 1}, 0.5f, [&](float, float) { ++updates; });
    EXPECT_FALSE(eased->keepWaiting());

    // Grouping waits that have already ended gives a group that is done from the start, with no
    // frame needed.
    WaitCurves all({w, eased});
    EXPECT_FALSE(all.keepWaiting());
    Frames(3);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(finished, 1);
}
