/*
 * Keeps running tweens in a pool of slots and moves them on once per Tick. The factory calls fill
 * a TweenData, Allocate puts it in a slot, and the returned handle finds it again by index and
 * generation. Advance uses up the delay, reads the start value, then passes eased progress to the
 * setter until the last loop ends and Finish frees the slot and runs the callback. The pool, the
 * free list, gUsed and gTicking are shared by the whole process without locks, so calls belong on
 * one thread.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine {

namespace {

// One slot's state for three kinds of work: an eased value (from, to, ease), a shake (the shake
// fields), or a bare delay, which has no setter and only a callback.
struct TweenData {
    // Goes up by one at each reuse of the slot, so a handle to the previous occupant stops
    // matching.
    std::uint32_t generation = 0;
    bool active = false;
    bool started = false;
    bool shake = false;
    bool fadeOut = true;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    // Full passes already made; an odd count means a Yoyo tween is on its way back.
    int loopsDone = 0;
    bool unscaled = false;
    // Seconds; elapsed counts within the current loop only, and delay is what is still left to
    // wait.
    float duration = 0, elapsed = 0, delay = 0;
    int vibrato = 10;
    float randomness = 90;
    Vector3 from, to, strength, shakeOffset, shakeNext;
    // Value of elapsed at the last jolt; negative until the first one has been picked.
    float shakeStepTime = -1;
    Tweens::Getter get;
    Tweens::Setter set;
    std::function<void()> onComplete;
    std::shared_ptr<LifeToken> target;
    // Compared by address in Tweens::Kill and not dereferenced here; whether the object still
    // lives is asked of the token in target.
    const Object* targetObject = nullptr;
    bool bornInTick = false;  ///< made during this frame's pass: starts next frame
};

// True while Tick walks the pool; Allocate copies it into bornInTick.
bool gTicking = false;

// A deque: tweens made from inside a setter or callback must not move the running one.
std::deque<TweenData>& Pool() {
    static std::deque<TweenData> pool;
    return pool;
}
/// Slots handed out so far; the pool's slots past them are made ahead (Tweens::Reserve).
std::uint32_t gUsed = 0;
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

TweenData* Lookup(std::uint32_t index, std::uint32_t generation) {
    auto& pool = Pool();
    // A default handle's index of 0xFFFFFFFF ends here too, so it acts as an ended tween.
    if (index >= gUsed) return nullptr;
    TweenData& d = pool[index];
    // Both tests are needed: a released slot keeps its generation until it is reused, and a reused
    // one is active under a new generation.
    return d.active && d.generation == generation ? &d : nullptr;
}

TweenHandle Allocate(TweenData data) {
    auto& pool = Pool();
    std::uint32_t index;
    if (!FreeSlots().empty()) {
        index = FreeSlots().back();
        FreeSlots().pop_back();
    } else {
        index = gUsed++;
        // gUsed never passes the pool's size: slots made by Reserve are taken first, and the pool
        // grows only when those run out.
        if (index == pool.size()) pool.emplace_back();
    }
    // Read before the whole slot is overwritten below, otherwise the count would restart and old
    // handles could match again.
    std::uint32_t gen = pool[index].generation + 1;
    data.generation = gen;
    data.active = true;
    data.bornInTick = gTicking;
    pool[index] = std::move(data);
    return {index, gen};
}

void Release(std::uint32_t index) {
    TweenData& d = Pool()[index];
    d.active = false;
    // Dropping the functions and the token now frees whatever they captured, instead of holding it
    // until the slot is reused.
    d.get = nullptr;
    d.set = nullptr;
    d.onComplete = nullptr;
    d.target.reset();
    d.targetObject = nullptr;
    FreeSlots().push_back(index);
}

bool TargetGone(const TweenData& d) {
    // A tween without a target has no token and so never counts as gone.
    return d.target && d.target->object == nullptr;
}

Vector3 ShakeDirection(const TweenData& d, Vector3 previous) {
    // A direction roughly opposite the previous jolt, spread by `randomness` degrees.
    float base = std::atan2(-previous.y, -previous.x);
    // The first jolt has no predecessor to oppose, so it starts from any angle on the circle.
    if (previous.x == 0 && previous.y == 0) base = Random::Range(0.0f, 2.0f * Mathf::PI);
    float spread = d.randomness * Mathf::Deg2Rad;
    float angle = base + Random::Range(-spread, spread);
    return {std::cos(angle) * d.strength.x, std::sin(angle) * d.strength.y, 0};
}

void ApplyProgress(TweenData& d, float t) {
    if (d.shake) {
        if (t >= 1.0f) {
            // A shake ends exactly on its start value, whatever the last jolt was.
            d.set(d.from);
            return;
        }
        // Seconds between jolts: vibrato already holds the total for the duration, so 5 jolts in
        // 0.5 s gives one every 0.1 s.
        float step = d.duration / static_cast<float>(std::max(1, d.vibrato));
        if (d.shakeStepTime < 0 || d.elapsed - d.shakeStepTime >= step) {
            d.shakeStepTime = d.elapsed;
            d.shakeNext = ShakeDirection(d, d.shakeNext);
        }
        // The fade scales only what is applied; shakeNext keeps its full size. A jolt of 10 at t =
        // 0.25 moves the value by 7.5, measured from the start value so that jolts do not add up.
        float k = d.fadeOut ? 1.0f - t : 1.0f;
        d.set(d.from + d.shakeNext * k);
        return;
    }
    float e = EaseValue(d.ease, t);
    // Unclamped because the Back and Elastic curves leave the 0 to 1 range on purpose; clamping
    // would cut off their overshoot.
    d.set(Vector3::LerpUnclamped(d.from, d.to, e));
}

// Finishes a tween: final value, callback, release. The callback may start new tweens.
void Finish(std::uint32_t index, bool callComplete) {
    TweenData& d = Pool()[index];
    // Taken out before Release clears it. The slot is already free when the callback runs, so a
    // tween started there may land in this very slot, and d must not be read after that.
    auto cb = std::move(d.onComplete);
    Release(index);
    if (callComplete && cb) cb();
}

void Advance(std::uint32_t index) {
    TweenData& d = Pool()[index];
    // Checked before the getter or setter is touched, since those of transform tweens hold a raw
    // Transform pointer. The tween ends without its callback.
    if (TargetGone(d)) {
        Release(index);
        return;
    }
    float dt = d.unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
    if (d.delay > 0) {
        d.delay -= dt;
        if (d.delay > 0) return;
        // Time beyond the delay counts towards the tween: 0.05 s left and a 0.06 s frame leave
        // 0.01 s of progress.
        dt = -d.delay;
        d.delay = 0;
    }
    if (!d.started) {
        d.started = true;
        // Read once, after the delay, so the tween starts from wherever the value is by then, not
        // from where it was when the tween was made.
        if (d.get) d.from = d.get();
    }
    d.elapsed += dt;
    // Bare delays end here. Without this branch the loop below would subtract zero for ever on an
    // endless tween; loop settings have no effect at zero duration.
    if (d.duration <= 0) {
        if (d.set) ApplyProgress(d, 1.0f);
        Finish(index, true);
        return;
    }
    // One long frame can span several loops: with a duration of 1, 3 loops and elapsed at 2.5, two
    // passes leave elapsed at 0.5 and loopsDone at 2.
    while (d.elapsed >= d.duration) {
        // A negative loop count never meets this, which is what makes it endless.
        bool lastLoop = d.loops >= 0 && d.loopsDone + 1 >= d.loops;
        if (lastLoop) {
            if (d.set) {
                // A Yoyo tween with an even number of loops finishes on its way back, so it must
                // land on the start value.
                bool backwards = d.loopType == LoopType::Yoyo && (d.loopsDone % 2 == 1);
                ApplyProgress(d, backwards ? 0.0f : 1.0f);
            }
            Finish(index, true);
            return;
        }
        d.elapsed -= d.duration;
        ++d.loopsDone;
        if (d.loopType == LoopType::Incremental) {
            // Each loop carries on from the last by the same distance: 0 to 10 becomes 10 to 20,
            // then 20 to 30.
            Vector3 delta = d.to - d.from;
            d.from = d.to;
            d.to = d.to + delta;
        }
    }
    float t = d.elapsed / d.duration;
    if (d.loopType == LoopType::Yoyo && d.loopsDone % 2 == 1) t = 1.0f - t;
    if (d.set) ApplyProgress(d, t);
}

// Four parabolas, each reaching 1 where it meets the next, with dips that get shallower. For t =
// 0.5 the second applies: 7.5625 * 0.04545² + 0.75 = 0.7656.
float Bounce(float t) {
    const float n = 7.5625f, k = 2.75f;
    if (t < 1 / k) return n * t * t;
    if (t < 2 / k) {
        t -= 1.5f / k;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / k) {
        t -= 2.25f / k;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / k;
    return n * t * t + 0.984375f;
}

TweenData MakeTransformTween(Transform& t, Tweens::Getter get, Tweens::Setter set, Vector3 to,
                             float duration) {
    TweenData d;
    d.get = std::move(get);
    d.set = std::move(set);
    d.to = to;
    d.duration = duration;
    // The token lets Advance notice that the object has gone before the captured Transform pointer
    // is used.
    d.target = t.gameObject()->lifeToken();
    d.targetObject = t.gameObject();
    return d;
}

TweenData MakeShake(Transform& t, Tweens::Getter get, Tweens::Setter set, float duration,
                    Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    TweenData d = MakeTransformTween(t, std::move(get), std::move(set), {}, duration);
    d.shake = true;
    d.strength = strength;
    // Turns jolts per second into a total: 10 per second over 0.5 s gives 5. Very short shakes
    // still get one.
    d.vibrato = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    // A spread of 180 degrees either way already covers the full circle.
    d.randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    d.fadeOut = fadeOut;
    return d;
}

}  // namespace

// Input is clamped but output is not: OutBack at t = 0.5 gives about 1.088. The InOut curves join
// two half-length curves at t = 0.5.
float EaseValue(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
    const float c4 = 2.0f * Mathf::PI / 3.0f, c5 = 2.0f * Mathf::PI / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * Mathf::PI / 2);
        case Ease::OutSine:
            return std::sin(t * Mathf::PI / 2);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InExpo:
            // The power alone would give about 0.001 at t = 0, so the end points of the Expo
            // curves are returned exactly.
            return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            if (t == 0 || t == 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (t == 0 || t == 1) return t;
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                       : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce:
            return 1 - Bounce(1 - t);
        case Ease::OutBounce:
            return Bounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - Bounce(1 - 2 * t)) / 2 : (1 + Bounce(2 * t - 1)) / 2;
    }
    return t;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* d = Lookup(index_, generation_)) d->ease = ease;
    return *this;
}
// Replaces whatever delay is left. On a tween already under way it holds the value still until the
// delay has passed.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* d = Lookup(index_, generation_)) d->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto* d = Lookup(index_, generation_)) {
        // Zero loops is taken as one, so the tween still plays through.
        d->loops = loops == 0 ? 1 : loops;
        d->loopType = type;
    }
    return *this;
}
// A tween holds one callback; a second call replaces the first.
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* d = Lookup(index_, generation_)) d->onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (auto* d = Lookup(index_, generation_)) d->unscaled = unscaled;
    return *this;
}
TweenHandle& TweenHandle::SetTarget(const Object* target) {
    if (auto* d = Lookup(index_, generation_)) {
        d->target = target ? target->lifeToken() : nullptr;
        d->targetObject = target;
    }
    return *this;
}
bool TweenHandle::IsActive() const {
    return Lookup(index_, generation_) != nullptr;
}

void TweenHandle::Kill(bool complete) {
    TweenData* d = Lookup(index_, generation_);
    if (!d) return;
    // The setter is skipped once the target is gone, but Finish still runs the callback when
    // complete is set.
    if (complete && d->set && !TargetGone(*d)) {
        // A tween killed during its delay has not read its start value yet; a shake would
        // otherwise end on zero instead of where the object stands.
        if (!d->started && d->get) d->from = d->get();
        d->elapsed = d->duration;
        ApplyProgress(*d, 1.0f);
    }
    Finish(index_, complete);
}

TweenHandle Tweens::To(Getter get, Setter set, Vector3 to, float duration) {
    TweenData d;
    d.get = std::move(get);
    d.set = std::move(set);
    d.to = to;
    d.duration = duration;
    return Allocate(std::move(d));
}

// Carries the float in x of a Vector3. Both functions must be set, because the wrapping lambdas
// are never empty and so pass the null checks made elsewhere.
TweenHandle Tweens::To(std::function<float()> get, std::function<void(float)> set, float to,
                       float duration) {
    return To(
        [g = std::move(get)] {
            return Vector3{g(), 0, 0};
        },
        [s = std::move(set)](Vector3 v) { s(v.x); }, Vector3{to, 0, 0}, duration);
}

TweenHandle Tweens::Move(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return Allocate(MakeTransformTween(
        t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, duration));
}

TweenHandle Tweens::LocalMove(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return Allocate(MakeTransformTween(
        t, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to,
        duration));
}

TweenHandle Tweens::Scale(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return Allocate(MakeTransformTween(
        t, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to, duration));
}

TweenHandle Tweens::Scale(Transform& t, float to, float duration) {
    // The z scale is eased to 1, not to the given factor.
    return Scale(t, Vector3{to, to, 1}, duration);
}

// Degrees are eased as plain numbers, with no shortest way round: 350 to 10 turns back through
// 180.
TweenHandle Tweens::Rotate(Transform& t, float toDegrees, float duration) {
    Transform* p = &t;
    return Allocate(MakeTransformTween(
        t,
        [p] {
            return Vector3{p->localRotation(), 0, 0};
        },
        [p](Vector3 v) { p->SetLocalRotation(v.x); }, Vector3{toDegrees, 0, 0}, duration));
}

TweenHandle Tweens::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    Transform* p = &t;
    return Allocate(MakeShake(
        t, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, duration,
        strength, vibrato, randomness, fadeOut));
}

TweenHandle Tweens::ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato,
                               float randomness, bool fadeOut) {
    Transform* p = &t;
    return Allocate(MakeShake(
        t, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, duration,
        strength, vibrato, randomness, fadeOut));
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> callback) {
    TweenData d;
    d.delay = delay;
    d.duration = 0;
    d.onComplete = std::move(callback);
    return Allocate(std::move(d));
}

// Null matches the tweens that have no target, such as plain delayed calls.
void Tweens::Kill(const Object* target, bool complete) {
    auto& pool = Pool();
    for (std::uint32_t i = 0; i < gUsed; ++i) {
        if (pool[i].active && pool[i].targetObject == target)
            TweenHandle(i, pool[i].generation).Kill(complete);
    }
}

// Slots are released directly, so no final values are set and no callbacks run.
void Tweens::KillAll() {
    auto& pool = Pool();
    for (std::uint32_t i = 0; i < gUsed; ++i)
        if (pool[i].active) Release(i);
}

void Tweens::Reserve(int tweens) {
    auto& pool = Pool();
    const auto n = static_cast<std::size_t>(std::max(0, tweens));
    // Only makes slots ahead; gUsed stays put, so Tick does not visit them until Allocate hands
    // them out. The pool never shrinks.
    while (pool.size() < n)
        pool.emplace_back();
    FreeSlots().reserve(n);
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& d : Pool())
        n += d.active;
    return n;
}

void Tweens::Tick() {
    auto& pool = Pool();
    gTicking = true;
    // Slots first used during the pass lie beyond n. A freed slot further on can also be refilled
    // in the pass, and bornInTick keeps that tween from being advanced in the frame it was made.
    const std::uint32_t n = gUsed;
    for (std::uint32_t i = 0; i < n; ++i)
        if (pool[i].active && !pool[i].bornInTick) Advance(i);
    gTicking = false;
    for (std::uint32_t i = 0; i < gUsed; ++i)
        pool[i].bornInTick = false;
}

}  // namespace engine
