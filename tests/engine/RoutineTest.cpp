/*
 * Drives coroutines started on a component and checks in which frame each kind of wait resumes,
 * and what ends a routine early. Frames(n) advances the engine, while the routines report through
 * a log or through pointers to the test's locals. A routine runs at once up to its first wait, so
 * some results are checked before any frame has passed. The later tests cover waits for physics
 * steps in each simulation mode and a burst of routines that must not allocate.
 */
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsTest.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Runner : public Component {
  public:
    std::vector<std::string> log;
};

Routine Waits(Runner* r) {
    r->log.push_back("start@" + std::to_string(Time::frameCount));
    co_await NextFrame();
    r->log.push_back("next@" + std::to_string(Time::frameCount));
    co_await WaitForSeconds(0.5f);
    r->log.push_back("seconds@" + std::to_string(Time::frameCount));
}

Routine Child(Runner* r) {
    r->log.push_back("child");
    co_await NextFrame();
    r->log.push_back("child-done");
}

// Has no wait of its own: whatever delay it shows comes from the child it awaits.
Routine Parent(Runner* r) {
    co_await Child(r);
    r->log.push_back("parent-after");
}

// Two waits keep every routine of a burst suspended at the same time before any can finish.
Routine Counts(int* finished) {
    co_await NextFrame();
    co_await NextFrame();
    ++*finished;
}

}  // namespace

class RoutineTest : public EngineTest {};

TEST_F(RoutineTest, ResumesAtTheRightFrames) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    Frames(1);  // frame 1
    r->StartCoroutine(Waits(r));
    // StartCoroutine has already run the body up to its first co_await, with no frame in between.
    EXPECT_EQ(r->log, (std::vector<std::string>{"start@1"}));
    Frames(1);
    EXPECT_EQ(r->log.back(), "next@2");
    // 0.5 s at 1/60 s: the frame whose time first reaches start + 0.5.
    Frames(29);
    // The wait began in frame 2 and this is frame 31, 29/60 s later, so nothing new is logged.
    // Thirty frames of waiting end at frame 32; running to 33 leaves one frame for float rounding,
    // which is why only the prefix is compared below.
    EXPECT_EQ(r->log.size(), 2u);
    Frames(2);
    EXPECT_EQ(r->log.back().substr(0, 8), "seconds@");
    EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroButFramesGoOn) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    bool scaled = false, real = false;
    // The flag comes in as a parameter because parameters are copied into the coroutine's frame. A
    // capture would live in the lambda object, a temporary that is gone before the routine
    // resumes.
    r->StartCoroutine([](bool* flag) -> Routine {
        co_await WaitForSeconds(0.1f);
        *flag = true;
    }(&scaled));
    r->StartCoroutine([](bool* flag) -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        *flag = true;
    }(&real));
    Time::timeScale = 0.0f;
    // Thirty frames of 1/60 s are 0.5 s of real time, well past 0.1 s, while scaled time stands
    // still.
    Frames(30);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::timeScale = 1.0f;
    // Ten frames give about 0.17 s of scaled time, enough for the whole 0.1 s wait.
    Frames(10);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsCaller) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    auto h = r->StartCoroutine(Parent(r));
    EXPECT_EQ(r->log, (std::vector<std::string>{"child"}));
    EXPECT_TRUE(Routines::IsRunning(h));
    Frames(1);
    // The child's end and the parent's next line fall in the same frame: returning from a nested
    // routine costs no extra frame.
    EXPECT_EQ(r->log, (std::vector<std::string>{"child", "child-done", "parent-after"}));
    EXPECT_FALSE(Routines::IsRunning(h));
}

TEST_F(RoutineTest, DeactivatingOwnerStopsItsRoutines) {
    auto* go = GameObject::Create("R");
    auto* r = go->AddComponent<Runner>();
    auto h = r->StartCoroutine(Waits(r));
    go->SetActive(false);
    EXPECT_FALSE(Routines::IsRunning(h));
    go->SetActive(true);
    // Sixty frames would cover both waits in Waits, so a log still holding only its start line
    // shows that reactivation does not revive the routine.
    Frames(60);
    EXPECT_EQ(r->log.size(), 1u);
    // An inactive owner cannot start routines.
    go->SetActive(false);
    EXPECT_FALSE(r->StartCoroutine(Waits(r)));
}

TEST_F(RoutineTest, WaitUntilAndAwaitingAStartedRoutine) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    bool gate = false;
    auto first = r->StartCoroutine(
        [](bool* g) -> Routine { co_await WaitUntil([g] { return *g; }); }(&gate));
    bool after = false;
    r->StartCoroutine([](RoutineHandle h, bool* done) -> Routine {
        co_await h;
        *done = true;
    }(first, &after));
    Frames(5);
    EXPECT_FALSE(after);
    gate = true;
    // Allows one frame for the gate to be noticed and another for the routine waiting on the
    // handle.
    Frames(2);
    EXPECT_TRUE(after);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterUpdateInTheSameFrame) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    long resumedAt = -1;
    Frames(1);
    r->StartCoroutine([](long* at) -> Routine {
        co_await EndOfFrame();
        *at = Time::frameCount;
    }(&resumedAt));
    long startFrame = Time::frameCount;
    Frames(1);
    // The routine is started between frames, so the end it waits for is that of the next frame to
    // run: started after frame 1, it resumes in frame 2.
    EXPECT_EQ(resumedAt, startFrame + 1);
}

TEST_F(RoutineTest, StoppingARoutineFromInsideItselfIsSafe) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    RoutineHandle self;
    int steps = 0;
    // The handle is assigned only once StartCoroutine returns. The body must therefore wait before
    // it reads *me, which the co_await at the top of the loop ensures.
    self = r->StartCoroutine([](Runner* owner, RoutineHandle* me, int* n) -> Routine {
        for (;;) {
            co_await NextFrame();
            // Stops the routine while it is running. The loop then reaches its next co_await and
            // must not come back from it: steps stays at 3 although ten frames pass.
            if (++*n == 3) owner->StopCoroutine(*me);
        }
    }(r, &self, &steps));
    Frames(10);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(Routines::IsRunning(self));
}

namespace {

struct PhysicsStepCase {
    const char* name;
    float timeScale;
    SimulationMode2D mode;
    bool scriptSteps;  ///< the game steps the world itself before each frame
    int resumes;       ///< in five frames
};

class PhysicsStepWaitTest : public PhysicsTest,
                            public ::testing::WithParamInterface<PhysicsStepCase> {};

// Update mode steps once per frame unless time is paused, and Script mode steps only through
// Simulate. Five frames therefore give 5 resumes when playing or stepped by script, and 0 when
// paused or left without steps.
TEST_P(PhysicsStepWaitTest, ResumesOnlyAfterARealStep) {
    const PhysicsStepCase& c = GetParam();
    Time::timeScale = c.timeScale;
    Physics2D::SetSimulationMode(c.mode);
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    int resumes = 0;
    r->StartCoroutine([](int* n) -> Routine {
        for (;;) {
            co_await NextPhysicsStep();
            ++*n;
        }
    }(&resumes));
    for (int i = 0; i < 5; ++i) {
        if (c.scriptSteps) Physics2D::Simulate(Time::fixedDeltaTime);
        Frames(1);
    }
    EXPECT_EQ(resumes, c.resumes);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PhysicsStepWaitTest,
    ::testing::Values(
        PhysicsStepCase{"Playing", 1.0f, SimulationMode2D::Update, false, 5},
        PhysicsStepCase{"Paused", 0.0f, SimulationMode2D::Update, false, 0},
        PhysicsStepCase{"ScriptDrivenWithoutSteps", 1.0f, SimulationMode2D::Script, false, 0},
        PhysicsStepCase{"ScriptDrivenStepping", 1.0f, SimulationMode2D::Script, true, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// A level makes room for its bursts before play: a burst of that size, started in one frame, all
// waiting at once and finishing together, allocates nothing (its entries and frames recycled).
TEST_F(RoutineTest, ABurstWithinTheRoomMadeForItAllocatesNothing) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    constexpr int kBurst = 300;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    // Must come before the first count is read, since making the room may itself allocate.
    Routines::Reserve(kBurst);
    int finished = 0;
    const std::uint64_t before = bench::AllocationCounter::count();
    for (int i = 0; i < kBurst; ++i)
        r->StartCoroutine(Counts(&finished));
    Frames(3);
    const std::uint64_t made = bench::AllocationCounter::count() - before;
    // Shows that the burst ran to its end; without it, zero allocations could also mean that
    // nothing ran.
    EXPECT_EQ(finished, kBurst);
    EXPECT_EQ(made, 0u);
}
