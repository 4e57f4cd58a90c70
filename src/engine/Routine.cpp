/*
 * Runs coroutines on behalf of components and resumes each when its wait is over. Start takes over
 * the frame, resumes it at once and lists an entry for it; an await stores a WaitSpec in that
 * entry, and Tick resumes the entries that Ready approves for the phase. Awaiting a Routine moves
 * the entry's current frame to the child, and FinalAwaiter moves it back. A stop during a run is
 * only noted, Release destroys the frame after it suspends, and Compact recycles the entry later.
 * The lists are globals without locks, so all calls must come from one thread.
 */
#include "engine/Routine.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// One scheduled routine, including the routines it awaits in turn. root is the outermost frame,
// which Release destroys, while child frames are destroyed by the Routine objects that own them.
// current is the innermost frame, the one to resume. running is true while Resume is executing the
// routine's code, when its frame must not be destroyed.
struct RoutineEntry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<RoutinePromise> root;
    std::coroutine_handle<RoutinePromise> current;
    WaitSpec wait;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

namespace {

// ---- frame pool -------------------------------------------------------------------------------
// GCC says so with a macro, clang through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PONDLET_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(PONDLET_ADDRESS_SANITIZER)
constexpr bool kPoolFrames = false;  // let the sanitizer see every frame's life
#else
constexpr bool kPoolFrames = true;
#endif
constexpr std::size_t kBucket = 64;
constexpr std::size_t kBuckets = 32;  // frames up to 2 KiB are recycled
std::array<std::vector<void*>, kBuckets>& FreeLists() {
    static std::array<std::vector<void*>, kBuckets> lists;
    return lists;
}

// ---- scheduler state --------------------------------------------------------------------------
std::vector<RoutineEntry*> gEntries;  // running, in start order
std::vector<RoutineEntry*> gSpare;    // recycled entries
std::uint64_t gNextId = 0;
int gTickDepth = 0;

// Finished entries do not match, so a handle reads as ended even before Compact has run. Ids count
// up from 1 and are not reused, so an old handle cannot match a recycled entry.
RoutineEntry* FindEntry(std::uint64_t id) {
    for (auto* e : gEntries)
        if (e->id == id && !e->finished) return e;
    return nullptr;
}

// Resetting the wait also drops the predicate or wait object it holds. The entry itself stays in
// gEntries until Compact, so loops over the list keep their places.
void Release(RoutineEntry* e) {
    if (e->root) e->root.destroy();
    e->root = nullptr;
    e->current = nullptr;
    e->owner = nullptr;
    e->wait = WaitSpec{};
    e->finished = true;
}

void Resume(RoutineEntry* e) {
    // Must come before resume(), during which the coroutine stores its next wait; clearing
    // afterwards would erase that.
    e->wait = WaitSpec{};
    e->running = true;
    e->current.resume();
    e->running = false;
    // Control is back from the coroutine, so a stop requested during the run can now be carried
    // out.
    if (e->stopRequested) e->finished = true;
    if (e->finished) Release(e);
}

void Compact() {
    // Erasing shifts the list under a Tick that is walking it. Ticks and starts can nest, which is
    // why a depth is counted instead of a flag.
    if (gTickDepth > 0) return;
    for (size_t i = 0; i < gEntries.size();) {
        RoutineEntry* e = gEntries[i];
        if (e->finished && !e->running) {
            e->id = 0;
            gSpare.push_back(e);
            gEntries.erase(gEntries.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

bool Ready(const RoutineEntry* e, Routines::Phase phase) {
    const WaitSpec& w = e->wait;
    using K = WaitSpec::Kind;
    switch (phase) {
        case Routines::Phase::AfterPhysics:
            // Strictly greater than the recorded count, so at least one physics step passes after
            // the wait began.
            return w.kind == K::PhysicsStep && Time::physicsStepCount > w.physicsStep;
        case Routines::Phase::EndOfFrame:
            // Equality is enough here, so a wait begun earlier in a frame can end with that same
            // frame.
            return w.kind == K::EndOfFrame && Time::frameCount >= w.frame;
        case Routines::Phase::AfterUpdate:
            break;
    }
    if (Time::frameCount <= w.frame) return false;  // no wait ends in the frame it began
    switch (w.kind) {
        case K::NextFrame:
            return true;
        case K::Seconds:
            return Time::time >= w.until;
        case K::Realtime:
            return Time::unscaledTime >= w.until;
        case K::Until:
            // invert tells the two predicate waits apart: WaitUntil stores false and resumes on
            // true, WaitWhileTrue stores true and resumes on false.
            return w.predicate() != w.invert;
        case K::Custom:
            return !(w.customOwned ? w.customOwned->keepWaiting() : w.custom->keepWaiting());
        case K::Routine:
            // A stopped or failed routine counts as over too, so its waiter is not left hanging.
            return FindEntry(w.routine) == nullptr;
        default:
            return false;
    }
}

}  // namespace

// ---- promise -----------------------------------------------------------------------------------

void* RoutinePromise::operator new(std::size_t size) {
    // Sizes round up to whole buckets: 100 bytes give (100 + 63) / 64 = 2, a block of 128. Blocks
    // of one bucket are interchangeable, which is why the full bucket size is allocated.
    std::size_t bucket = (size + kBucket - 1) / kBucket;
    if (kPoolFrames && bucket < kBuckets) {
        auto& list = FreeLists()[bucket];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        return ::operator new(bucket* kBucket);
    }
    return ::operator new(size);
}

void RoutinePromise::operator delete(void* p, std::size_t size) {
    // Must match the bucket computation in operator new, or a block could later be handed out for
    // a larger frame. Pooled blocks are kept for reuse and do not go back to the heap.
    std::size_t bucket = (size + kBucket - 1) / kBucket;
    if (kPoolFrames && bucket < kBuckets) {
        FreeLists()[bucket].push_back(p);
        return;
    }
    ::operator delete(p);
}

void RoutinePromise::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("routine failed: ") + ex.what());
    } catch (...) {
        Debug::LogError("routine failed with an unknown error");
    }
    // Ends the whole chain: FinalAwaiter sees the flag and does not continue the parent, so a
    // child's exception is logged here and does not reach the routine awaiting it.
    if (entry) entry->stopRequested = true;
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutinePromise& p = h.promise();
    // An awaited routine that ends normally hands control straight to its parent, within the same
    // Resume and without waiting for a tick.
    if (p.parent && p.entry && !p.entry->stopRequested) {
        p.entry->current = p.parent;
        return p.parent;
    }
    // Reached by the outermost routine or by a chain being stopped. The frame is only marked here;
    // the no-op coroutine returns control to Resume, which destroys it.
    if (p.entry) p.entry->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(
    std::coroutine_handle<RoutinePromise> parent) noexcept {
    RoutinePromise& child = handle_.promise();
    // The child shares its parent's entry, so stopping or counting treats the chain as one
    // routine. Returning the child's handle below starts it immediately.
    child.entry = parent.promise().entry;
    child.parent = parent;
    if (child.entry) child.entry->current = handle_;
    return handle_;
}

// ---- waits -------------------------------------------------------------------------------------

void SetRoutineWait(std::coroutine_handle<RoutinePromise> h, WaitSpec wait) {
    RoutineEntry* e = h.promise().entry;
    if (!e) return;
    // Ready compares this with the current frame: a timed wait begun in frame 10 is first
    // considered in frame 11, even if its deadline has already passed.
    wait.frame = Time::frameCount;
    e->current = h;
    e->wait = std::move(wait);
}

bool RoutineHandle::await_ready() const noexcept {
    // Awaiting a routine that has ended continues without suspending.
    return FindEntry(id) == nullptr;
}
void RoutineHandle::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    WaitSpec s;
    s.kind = WaitSpec::Kind::Routine;
    s.routine = id;
    SetRoutineWait(h, std::move(s));
}

void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    WaitSpec s;
    s.kind = WaitSpec::Kind::Seconds;
    s.until = Time::time + seconds;
    SetRoutineWait(h, std::move(s));
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    WaitSpec s;
    s.kind = WaitSpec::Kind::Realtime;
    s.until = Time::unscaledTime + seconds;
    SetRoutineWait(h, std::move(s));
}
void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    WaitSpec s;
    s.kind = WaitSpec::Kind::NextFrame;
    SetRoutineWait(h, std::move(s));
}
void EndOfFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    WaitSpec s;
    s.kind = WaitSpec::Kind::EndOfFrame;
    SetRoutineWait(h, std::move(s));
}
void NextPhysicsStep::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    WaitSpec s;
    s.kind = WaitSpec::Kind::PhysicsStep;
    s.physicsStep = Time::physicsStepCount;
    SetRoutineWait(h, std::move(s));
}
// A condition that already holds costs no frame, and clearing the predicate releases what it
// captured. Otherwise it is left in place for await_suspend to move into the wait.
bool WaitUntil::await_ready() {
    if (!predicate()) return false;
    predicate = nullptr;
    return true;
}
bool WaitWhileTrue::await_ready() {
    if (predicate()) return false;
    predicate = nullptr;
    return true;
}
bool WaitForShared::await_ready() {
    // A null wait object counts as over.
    if (wait && wait->keepWaiting()) return false;
    wait.reset();
    return true;
}

void WaitUntil::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    WaitSpec s;
    s.kind = WaitSpec::Kind::Until;
    s.predicate = std::move(predicate);
    SetRoutineWait(h, std::move(s));
}
void WaitWhileTrue::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    WaitSpec s;
    s.kind = WaitSpec::Kind::Until;
    s.invert = true;
    s.predicate = std::move(predicate);
    SetRoutineWait(h, std::move(s));
}
void WaitFor::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    WaitSpec s;
    s.kind = WaitSpec::Kind::Custom;
    s.custom = wait;
    SetRoutineWait(h, std::move(s));
}
void WaitForShared::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    WaitSpec s;
    s.kind = WaitSpec::Kind::Custom;
    // The entry now holds the object and lets go of it when the routine resumes or is released.
    s.customOwned = std::move(wait);
    SetRoutineWait(h, std::move(s));
}

// ---- scheduler ---------------------------------------------------------------------------------

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    RoutineEntry* e;
    if (!gSpare.empty()) {
        e = gSpare.back();
        gSpare.pop_back();
    } else {
        e = new RoutineEntry();
    }
    *e = RoutineEntry{};
    e->id = ++gNextId;
    e->owner = owner;
    e->root = h;
    e->current = h;
    h.promise().entry = e;
    gEntries.push_back(e);
    // Taken before the routine runs, because it may finish inside Resume, and Compact then sets
    // the entry's id to 0.
    RoutineHandle handle{e->id};
    ++gTickDepth;
    Resume(e);
    --gTickDepth;
    Compact();
    return handle;
}

void Routines::Stop(RoutineHandle handle) {
    RoutineEntry* e = FindEntry(handle.id);
    if (!e) return;
    if (e->running) {
        e->stopRequested = true;  // destroyed once it suspends
        return;
    }
    Release(e);
    Compact();
}

void Routines::StopAll(Component* owner) {
    // Routines without an owner cannot be stopped this way; they need Stop with their handle.
    if (!owner) return;
    for (auto* e : gEntries) {
        if (e->owner != owner || e->finished) continue;
        if (e->running) {
            e->stopRequested = true;
        } else {
            Release(e);
        }
    }
    Compact();
}

bool Routines::IsRunning(RoutineHandle handle) {
    return FindEntry(handle.id) != nullptr;
}

int Routines::RunningCount() {
    int n = 0;
    for (auto* e : gEntries)
        n += !e->finished;
    return n;
}

void Routines::Tick(Phase phase) {
    ++gTickDepth;
    // Routines started during this pass are appended and wait at least until the next frame.
    const size_t n = gEntries.size();
    for (size_t i = 0; i < n; ++i) {
        // Indexed rather than iterated, since a resumed routine may start others and make the
        // vector reallocate.
        RoutineEntry* e = gEntries[i];
        // The running test keeps a routine whose own code leads to a Tick from being resumed while
        // it is still executing.
        if (e->finished || e->running) continue;
        if (Ready(e, phase)) Resume(e);
    }
    --gTickDepth;
    Compact();
}

void Routines::Clear() {
    for (auto* e : gEntries)
        if (!e->running) Release(e);
    // Moves the released entries to gSpare, so the loop below frees them as well. During a tick or
    // a start it does nothing, and they wait in gEntries for a later Compact.
    Compact();
    for (auto* e : gSpare)
        delete e;
    gSpare.clear();
}

}  // namespace engine
