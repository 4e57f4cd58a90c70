#include "specials/Key.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "specials/Lock.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Key)

namespace {
// Room for a level's locks, made at start-up: the first key of a level claims without growing.
constexpr size_t kLockRoom = 32;

std::vector<Lock*> gLocks = [] {
    std::vector<Lock*> made;
    made.reserve(kLockRoom);
    return made;
}();
}  // namespace

std::vector<Ref<Lock>> Key::targets = [] {
    std::vector<Ref<Lock>> made;
    made.reserve(kLockRoom);
    return made;
}();

namespace {

// Locks of a finished level are never found again, but a new lock could reuse a freed one's
// address; leaving a scene forgets every claim.
[[maybe_unused]] const EventToken kForgetClaims =
    SceneManager::sceneUnloading().Subscribe([](const std::string&) { Key::targets.clear(); });
const ResetHook kReset{[] { Key::targets.clear(); }};

/// A key between `first` and `last` with a smooth tangent: the slope from one to the other.
Keyframe SmoothKey(const Keyframe& first, const Keyframe& last, float time, float value) {
    const float slope =
        last.time > first.time ? (last.value - first.value) / (last.time - first.time) : 0.0f;
    return {time, value, slope, slope};
}

/// The value at `t` of the curve through `keys` (sorted by time), clamped at both ends.
template <std::size_t N>
float CurveValue(const std::array<Keyframe, N>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    std::size_t i = 1;
    while (i < N && keys[i].time < t)
        ++i;
    return AnimationCurve::EvaluateSegment(keys[i - 1], keys[i], t);
}

}  // namespace

void Key::Awake() {
    ParticleSystem = gameObject()->GetComponentInChildren<engine::ParticleBurst>(true);
    sprite_ = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    if (sprite_) {
        // Remembered because StartKey changes the layer for the flight and OnEnable has to put it
        // back.
        heldLayer_ = sprite_->sortingLayerID();
        heldOrder_ = sprite_->sortingOrder();
    }
}

void Key::OnEnable() {
    // Back from the pool: upright and drawn as a held key.
    transform().SetRotation(0.0f);
    if (sprite_) {
        sprite_->SetSortingLayerID(heldLayer_);
        sprite_->SetSortingOrder(heldOrder_);
    }
}

bool Key::IsClaimed(const Lock* lock) {
    return std::any_of(targets.begin(), targets.end(),
                       [lock](const Ref<Lock>& t) { return t.get() == lock; });
}

Lock* Key::FindLock() const {
    const Vector2 from = transform().position();
    Lock* best = nullptr;
    float bestDistance = 0.0f;
    GameObject::FindObjectsOfType(gLocks);  // read out at once
    for (Lock* lock : gLocks) {
        if (lock->opened || IsClaimed(lock)) continue;
        const float d = Vector2::Distance(from, lock->transform().position());
        if (!best || d < bestDistance) {
            best = lock;
            bestDistance = d;
        }
    }
    return best;
}

void Key::StartKey() {
    if (ParticleSystem) ParticleSystem->Emit(kSparkCount);
    Lock* lock = FindLock();
    if (!lock) {
        gameObject()->SetActive(false);
        return;
    }
    // Claimed before the flight begins, so another key started in the same frame already passes
    // this lock over.
    targets.emplace_back(lock);
    if (sprite_) sprite_->SetSortingLayerName("Item3");
    StartCoroutine(MoveToLock(lock));
}

Routine Key::MoveToLock(Ref<Lock> target) {
    const Vector3 from = transform().position();
    const Vector3 to = target->transform().position();
    // The path's keys live in the routine's frame: a flight allocates nothing.
    const std::array<Keyframe, 2> curveX{{{0.0f, from.x, 0, 0}, {kArriveX, to.x, 0, 0}}};
    const Keyframe rise{0.0f, from.y, 0, 0}, land{kFlightEnd, to.y, 0, 0};
    const std::array<Keyframe, 3> curveY{
        {rise, SmoothKey(rise, land, kHopTime, from.y + Random::Range(kHopMin, kHopMax)), land}};
    const float speed = Random::Range(kSpeedMin, kSpeedMax);
    const double start = Time::time;
    float d = 0.0f;
    while (d < kFlightEnd) {
        d = static_cast<float>(Time::time - start) * speed;
        transform().SetPosition({CurveValue(curveX, d), CurveValue(curveY, d), 0.0f});
        transform().SetRotation(transform().rotation() - Time::deltaTime * kSpinDegreesPerSecond);
        co_await NextPhysicsStep();
    }
    OnFinished(target.get());
}

void Key::OnFinished(Lock* target) {
    // The lock may have gone, or been opened by something else, while the key was in the air.
    if (target && !target->opened) target->Open();
    gameObject()->SetActive(false);
}
