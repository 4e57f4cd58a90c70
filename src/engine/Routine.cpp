/*
 * Runs coroutines step by step from the frame loop and recycles their memory. Start takes over a
 * coroutine's frame, gives it an entry in gEntries and resumes it at once; a wait object then
 * records through SetRoutineWait what must happen next, and Tick resumes the entries whose wait is
 * over in the given phase. Awaiting a nested routine keeps the same entry and moves only its
 * current handle, back to the parent when the child ends. Entries that end during a resume stay
 * listed until the outermost Start or Tick finishes. The globals have no locking, so one thread
 * must drive everything.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/AddressSanitizer.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// One started routine. Promises point at it, so it is allocated singly and never moved; root is
// the frame to destroy, current the innermost one to resume.
struct RoutineEntry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<RoutinePromise> root;
    std::coroutine_handle<RoutinePromise> current;
    WaitSpec wait;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    RoutineEntry* nextSpare = nullptr;
};

namespace {

// ---- frame pool -------------------------------------------------------------------------------
#if PONDLET_ADDRESS_SANITIZER
constexpr bool kPoolFrames = false;  // let the sanitizer see every frame's life
#else
constexpr bool kPoolFrames = true;
#endif
constexpr std::size_t kBucket = 64;
constexpr std::size_t kBuckets = 32;  // frames up to 2 KiB are recycled
// Most routines' frames are small: they share one size, so that the frames kept for a level
// serve any mix of its routines.
constexpr std::size_t kSmallFrame = 4 * kBucket;

/// A recycled frame, linked through its own first bytes: giving one back never allocates.
struct FreeFrame {
    FreeFrame* next;
};
constinit FreeFrame* gFreeFrames[kBuckets] = {};
int gSmallFrames = 0;  ///< small frames made so far, free or in use
// The few large frames (a blast's, a flight's) are made ahead too, a handful of each size, so
// that the first blast of a run takes kept frames like every later one.
constexpr int kLargeFramesEach = 16;
bool gLargeFramesMade = false;

// Rounds up to whole buckets: 100 bytes give 4 (256 bytes), 300 give 363 / 64 = 5 (320 bytes).
// Index 31, or 1984 bytes, is the last one pooled.
std::size_t BucketOf(std::size_t size) {
    return std::max<std::size_t>(kSmallFrame, size + kBucket - 1) / kBucket;
}

void PushFrame(std::size_t bucket, void* p) {
    auto* f = static_cast<FreeFrame*>(p);
    f->next = gFreeFrames[bucket];
    gFreeFrames[bucket] = f;
}

// ---- scheduler state --------------------------------------------------------------------------
std::vector<RoutineEntry*> gEntries;  // running, in start order
RoutineEntry* gSpare = nullptr;       // recycled entries, linked through nextSpare
int gEntryCount = 0;                  // entries made so far, running or spare
// Incremented before use, so id 0 never names a routine.
std::uint64_t gNextId = 0;
// Above zero while Start or Tick is resuming; Compact then does nothing, so positions in gEntries
// stay valid.
int gTickDepth = 0;

RoutineEntry* FindEntry(std::uint64_t id) {
    for (auto* e : gEntries)
        if (e->id == id && !e->finished) return e;
    return nullptr;
}

void Release(RoutineEntry* e) {
    // Destroying the root also destroys a nested routine awaited as a temporary, because that
    // Routine object lives in the awaiting frame. The coroutine must be suspended at this point.
    if (e->root) e->root.destroy();
    e->root = nullptr;
    e->current = nullptr;
    e->owner = nullptr;
    e->wait = WaitSpec{};
    e->finished = true;
}

void Resume(RoutineEntry* e) {
    // Cleared before resuming because the coroutine records its next wait during resume();
    // clearing afterwards would lose it.
    e->wait = WaitSpec{};
    e->running = true;
    e->current.resume();
    e->running = false;
    // A running frame cannot be destroyed, so a stop asked for meanwhile takes effect here, after
    // it has suspended.
    if (e->stopRequested) e->finished = true;
    if (e->finished) Release(e);
}

void Compact() {
    if (gTickDepth > 0) return;
    for (size_t i = 0; i < gEntries.size();) {
        RoutineEntry* e = gEntries[i];
        if (e->finished && !e->running) {
            e->id = 0;
            e->nextSpare = gSpare;
            gSpare = e;
            // Erasing keeps start order, which is the order Tick resumes in; i stays put because
            // the next entry has moved into its place.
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
            return w.kind == K::PhysicsStep && Time::physicsStepCount > w.physicsStep;
        case Routines::Phase::EndOfFrame:
            // Equality counts, so a wait begun during this frame's update ends after the same
            // frame's rendering.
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
            return w.predicate() != w.invert;
        case K::Custom:
            return !(w.customOwned ? w.customOwned->keepWaiting() : w.custom->keepWaiting());
        case K::Routine:
            return FindEntry(w.routine) == nullptr;
        // The kinds that belong to the other phases end up here, and so does Resume, the state of
        // a routine that suspended without recording a wait.
        default:
            return false;
    }
}

}  // namespace

// ---- promise -----------------------------------------------------------------------------------

void* RoutinePromise::operator new(std::size_t size) {
    const std::size_t bucket = BucketOf(size);
    if (kPoolFrames && bucket < kBuckets) {
        if (FreeFrame* f = gFreeFrames[bucket]) {
            gFreeFrames[bucket] = f->next;
            return f;
        }
        if (bucket * kBucket == kSmallFrame) ++gSmallFrames;
        // Allocates the rounded size, so that any frame of the same bucket can reuse the block
        // later.
        return ::operator new(bucket* kBucket);
    }
    return ::operator new(size);
}

void RoutinePromise::operator delete(void* p, std::size_t size) {
    const std::size_t bucket = BucketOf(size);
    if (kPoolFrames && bucket < kBuckets) {
        PushFrame(bucket, p);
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
    // Keeps FinalAwaiter from resuming a parent: a failure in a nested routine ends the whole
    // chain, and the parent sees no exception.
    if (entry) entry->stopRequested = true;
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutinePromise& p = h.promise();
    // A finished child hands control straight to its parent in the same step; returning the handle
    // rather than calling resume() keeps the stack from growing.
    if (p.parent && p.entry && !p.entry->stopRequested) {
        p.entry->current = p.parent;
        return p.parent;
    }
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

// Frees a routine that was never handed to Start, or a nested one once its awaiting frame drops
// it.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(
    std::coroutine_handle<RoutinePromise> parent) noexcept {
    RoutinePromise& child = handle_.promise();
    // Sharing the parent's entry lets a wait inside the child suspend the whole chain, and lets
    // one Stop end it.
    child.entry = parent.promise().entry;
    child.parent = parent;
    if (child.entry) child.entry->current = handle_;
    return handle_;
}

// ---- waits -------------------------------------------------------------------------------------

void SetRoutineWait(std::coroutine_handle<RoutinePromise> h, WaitSpec wait) {
    RoutineEntry* e = h.promise().entry;
    if (!e) return;
    // Stamped here for every kind of wait; Ready compares against it.
    wait.frame = Time::frameCount;
    e->current = h;
    e->wait = std::move(wait);
}

bool RoutineHandle::await_ready() const noexcept {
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
    // A deadline on the scaled clock: at time 2.0 with 0.5 seconds it is 2.5, and the first later
    // frame at or past that resumes the routine.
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
    // Recorded at 7, the wait ends in the physics phase once the count has reached 8.
    s.physicsStep = Time::physicsStepCount;
    SetRoutineWait(h, std::move(s));
}
bool WaitUntil::await_ready() {
    if (!predicate()) return false;
    // Emptied early so that a second destruction of the temporary, as described in the header,
    // finds nothing left to free.
    predicate = nullptr;
    return true;
}
bool WaitWhileTrue::await_ready() {
    if (predicate()) return false;
    predicate = nullptr;
    return true;
}
bool WaitForShared::await_ready() {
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
    s.customOwned = std::move(wait);
    SetRoutineWait(h, std::move(s));
}

// ---- scheduler ---------------------------------------------------------------------------------

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    RoutineEntry* e = gSpare;
    if (e) {
        // Unlinked before the reset below clears nextSpare.
        gSpare = e->nextSpare;
    } else {
        e = new RoutineEntry();
        ++gEntryCount;
    }
    *e = RoutineEntry{};
    e->id = ++gNextId;
    e->owner = owner;
    e->root = h;
    e->current = h;
    h.promise().entry = e;
    gEntries.push_back(e);
    // Copied before Resume: a routine that ends in its first step may be recycled by Compact,
    // which zeroes the id.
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
    // Routines started without an owner are left alone.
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
        // Indexed on each turn because a resumed routine may call Start, which can reallocate the
        // vector.
        RoutineEntry* e = gEntries[i];
        // A routine that itself calls Tick is still running here; resuming a coroutine that is not
        // suspended is undefined.
        if (e->finished || e->running) continue;
        if (Ready(e, phase)) Resume(e);
    }
    --gTickDepth;
    Compact();
}

void Routines::Clear() {
    for (auto* e : gEntries)
        if (!e->running) Release(e);
    Compact();
    // Deletes the spare entries and lowers gEntryCount, so that a later Reserve makes them again;
    // pooled frames are kept along with their count.
    while (RoutineEntry* e = gSpare) {
        gSpare = e->nextSpare;
        delete e;
        --gEntryCount;
    }
}

void Routines::Reserve(int routines) {
    gEntries.reserve(static_cast<std::size_t>(std::max(0, routines)));
    // Counts all entries made, not only spare ones: with 40 made, Reserve(64) adds 24.
    for (; gEntryCount < routines; ++gEntryCount) {
        auto* e = new RoutineEntry();
        e->nextSpare = gSpare;
        gSpare = e;
    }
    if (!kPoolFrames) return;
    for (; gSmallFrames < routines; ++gSmallFrames)
        PushFrame(kSmallFrame / kBucket, ::operator new(kSmallFrame));
    if (gLargeFramesMade) return;
    gLargeFramesMade = true;
    // Buckets 5 to 31, 320 to 1984 bytes: 27 sizes times 16 makes 432 frames.
    for (std::size_t bucket = kSmallFrame / kBucket + 1; bucket < kBuckets; ++bucket)
        for (int i = 0; i < kLargeFramesEach; ++i)
            PushFrame(bucket, ::operator new(bucket* kBucket));
}

}  // namespace engine
