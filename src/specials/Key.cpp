/*
 * Flies a key along one curve for x and one for y, then opens the lock it was sent to. StartKey
 * gets a lock from FindLock, claims it in the shared list and starts MoveToLock, which hands over
 * to OnFinished. A landing does not remove the claim; the list is emptied only by the two hooks
 * below.
 */
#include "specials/Key.h"

#include <algorithm>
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

std::vector<Ref<Lock>> Key::targets;

namespace {

// Locks of a finished level are never found again, but a new lock could reuse a freed one's
// address; leaving a scene forgets every claim.
[[maybe_unused]] const EventToken kForgetClaims =
    SceneManager::sceneUnloading().Subscribe([](const std::string&) { Key::targets.clear(); });
const ResetHook kReset{[] { Key::targets.clear(); }};

/// Adds a key between the first and last with a smooth tangent: the slope from one neighbour to
/// the other.
void AddSmoothKey(AnimationCurve& curve, float time, float value) {
    const auto& keys = curve.keys();
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    // Ends at (0, 1) and (0.5, 4) give a slope of 3 / 0.5 = 6, and ends at the same time give 0
    // instead of a division by zero. It is worked out before AddKey, since first and last refer
    // into the list that call changes.
    const float slope =
        last.time > first.time ? (last.value - first.value) / (last.time - first.time) : 0.0f;
    curve.AddKey({time, value, slope, slope});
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
    for (Lock* lock : GameObject::FindObjectsOfType<Lock>()) {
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
    // Both curves are built from this one reading, so a lock that moves later is not followed.
    const Vector3 to = target->transform().position();
    AnimationCurve curveX = AnimationCurve::EaseInOut(0.0f, from.x, kArriveX, to.x);
    AnimationCurve curveY = AnimationCurve::EaseInOut(0.0f, from.y, kFlightEnd, to.y);
    AddSmoothKey(curveY, kHopTime, from.y + Random::Range(kHopMin, kHopMax));
    // Curve time per second: at 0.4 the flight takes 1.25 s, at 0.6 about 0.83 s.
    const float speed = Random::Range(kSpeedMin, kSpeedMax);
    const double start = Time::time;
    float d = 0.0f;
    // The test sees d from the previous step, so the key is still placed once with d at or past
    // the end before the loop stops.
    while (d < kFlightEnd) {
        d = static_cast<float>(Time::time - start) * speed;
        transform().SetPosition({curveX.Evaluate(d), curveY.Evaluate(d), 0.0f});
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
