#include "specials/Key.h"

#include <algorithm>
#include <string>

#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "specials/FlightKeys.h"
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

/// An ease in and out from (0, `from`) to (`end`, `to`) through a key at `time` (between them)
/// with a smooth tangent: the slope from one end to the other.
FlightKeys<3> HopPath(float from, float end, float to, float time, float value) {
    const float slope = end > 0.0f ? (to - from) / end : 0.0f;
    return {{{{0.0f, from, 0, 0}, {time, value, slope, slope}, {end, to, 0, 0}}}};
}

}  // namespace

void Key::Awake() {
    ParticleSystem = gameObject()->GetComponentInChildren<engine::ParticleBurst>(true);
    sprite_ = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    if (sprite_) {
        heldLayer_ = sprite_->sortingLayerID();
        heldOrder_ = sprite_->sortingOrder();
    }
    locks_.reserve(16);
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
    GameObject::FindObjectsOfType(locks_);
    for (Lock* lock : locks_) {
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
    targets.emplace_back(lock);
    if (sprite_) sprite_->SetSortingLayerName("Item3");
    StartCoroutine(MoveToLock(lock));
}

Routine Key::MoveToLock(Ref<Lock> target) {
    const Vector3 from = transform().position();
    const Vector3 to = target->transform().position();
    const FlightKeys<2> curveX{{{{0.0f, from.x, 0, 0}, {kArriveX, to.x, 0, 0}}}};
    const FlightKeys<3> curveY =
        HopPath(from.y, kFlightEnd, to.y, kHopTime, from.y + Random::Range(kHopMin, kHopMax));
    const float speed = Random::Range(kSpeedMin, kSpeedMax);
    const double start = Time::time;
    float d = 0.0f;
    while (d < kFlightEnd) {
        d = static_cast<float>(Time::time - start) * speed;
        transform().SetPosition({curveX.Evaluate(d), curveY.Evaluate(d), 0.0f});
        transform().SetRotation(transform().rotation() - Time::deltaTime * kSpinDegreesPerSecond);
        co_await NextPhysicsStep();
    }
    OnFinished(target.get());
}

void Key::OnFinished(Lock* target) {
    if (target && !target->opened) target->Open();
    gameObject()->SetActive(false);
}
