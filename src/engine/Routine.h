#pragma once
// Cooperative routines as C++20 coroutines, owned by a component and resumed by the frame loop.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);   // scaled time: frozen while the game is paused
//       co_await NextFrame();
//       co_await OtherRoutine();         // runs another routine to its end, then goes on
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait. Waits resume in the frame phase they belong to:
// NextPhysicsStep after the physics step, the time and condition waits after Update, EndOfFrame
// after rendering. Stopping a routine (or deactivating its owner) destroys it where it waits.
//
// With GCC 12 a temporary made inside a co_await expression may be destroyed twice. The waits
// below hand over what they own before that can happen; but a lambda written inside the
// expression is a temporary of its own: give it only plain captures (pointers, numbers), or
// name the wait first (`WaitUntil settled(...); co_await settled;`).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineEntry;
struct RoutinePromise;

/// A wait object of the game: the routine that awaits it resumes once keepWaiting() is false.
class YieldInstruction {
  public:
    virtual ~YieldInstruction() = default;
    virtual bool keepWaiting() const = 0;
};

/// Identifies a started routine. Awaiting it waits until that routine has finished.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

class [[nodiscard]] Routine {
  public:
    using promise_type = RoutinePromise;
    Routine() = default;
    explicit Routine(std::coroutine_handle<RoutinePromise> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<RoutinePromise> Release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a routine runs it inside the caller, which resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept;
    void await_resume() const noexcept {}

  private:
    std::coroutine_handle<RoutinePromise> handle_;
};

struct RoutinePromise {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<RoutinePromise> parent;

    Routine get_return_object() {
        return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Routine frames come from a recycling pool so that steady play does not hit the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
};

/// What a waiting routine waits for.
struct WaitSpec {
    enum class Kind {
        Resume,
        NextFrame,
        Seconds,
        Realtime,
        EndOfFrame,
        PhysicsStep,
        Until,
        Custom,
        Routine
    };
    Kind kind = Kind::Resume;
    double until = 0;
    long frame = 0;
    long physicsStep = 0;  ///< PhysicsStep: the step count when the wait began
    bool invert = false;   ///< Until: wait while the predicate holds instead
    std::function<bool()> predicate;
    const YieldInstruction* custom = nullptr;
    std::shared_ptr<const YieldInstruction> customOwned;
    std::uint64_t routine = 0;
};

/// Internal: sets what the innermost awaiting routine waits for.
void SetRoutineWait(std::coroutine_handle<RoutinePromise> h, WaitSpec wait);

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

/// Resumes after this frame has been rendered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

/// Resumes after the next physics step (and its contacts) has run. A frame without a step (the
/// game paused, time scale 0, or the simulation driven by script) does not resume it; a step run
/// by script resumes it in the next frame's physics phase.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

/// Resumes once the predicate holds (tested once per frame, after Update).
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready();
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

/// Resumes once the predicate stops holding.
struct WaitWhileTrue {
    std::function<bool()> predicate;
    explicit WaitWhileTrue(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready();
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

/// Awaits a game wait object held elsewhere; it must outlive the wait.
struct WaitFor {
    const YieldInstruction* wait;
    explicit WaitFor(const YieldInstruction& w) : wait(&w) {}
    bool await_ready() const { return !wait->keepWaiting(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

/// Awaits a shared game wait object; the routine keeps it alive while it waits.
struct WaitForShared {
    std::shared_ptr<const YieldInstruction> wait;
    explicit WaitForShared(std::shared_ptr<const YieldInstruction> w) : wait(std::move(w)) {}
    bool await_ready();
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

/// The scheduler of every running routine.
class Routines {
  public:
    enum class Phase { AfterPhysics, AfterUpdate, EndOfFrame };
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(Component* owner);
    static bool IsRunning(RoutineHandle handle);
    static int RunningCount();
    /// Resumes the routines whose waits are over in this phase.
    static void Tick(Phase phase);
    /// Destroys every routine (shutdown and tests).
    static void Clear();
    /// Makes room for `routines` running at once, their frames included, and the first time a
    /// few frames of every larger size, so that a level's bursts of routines do not allocate in
    /// play.
    static void Reserve(int routines);
};

}  // namespace engine
