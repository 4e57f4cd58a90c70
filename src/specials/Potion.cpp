/*
 * A hit raises the water and starts a timed pour in the same call, so the level begins to change
 * while the flask is still tipping. FindWaterBelow casts a ray down to choose the water, and
 * WatersToFill falls back on a search of the level when it finds none. Pour then animates the
 * flask and its sprites over pourTime and finally runs the completion that Hit parked in
 * callbackMain.
 */
#include "specials/Potion.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "session/LevelSettings.h"
#include "shared/SoundBase.h"
#include "specials/Water.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Potion)

namespace {
// The flask tips this far over (degrees, clockwise) while it pours.
constexpr float kTipAngle = 40.0f;

// A wall is an edge collider whose object also carries LevelSettings; an edge collider on another
// object does not stop the search.
bool IsBoardWall(const Collider2D* c) {
    return dynamic_cast<const EdgeCollider2D*>(c) && c->gameObject()->GetComponent<LevelSettings>();
}
}  // namespace

void Potion::Serialize(Fields& f) {
    f("pourTime", pourTime);
}

Water* Potion::FindWaterBelow(Vector2 origin, const Collider2D* own) {
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(origin, Vector2::down(), RayLength)) {
        // The ray starts inside the potion, so its own collider has to be skipped.
        if (!hit.collider || hit.collider == own) continue;
        if (auto* water = hit.collider->gameObject()->GetComponent<Water>()) return water;
        if (IsBoardWall(hit.collider)) return nullptr;
    }
    return nullptr;
}

std::vector<Water*> Potion::WatersToFill() const {
    if (Water* below = FindWaterBelow(transform().position(), GetComponent<Collider2D>()))
        return {below};
    return GameObject::FindObjectsOfType<Water>();
}

void Potion::Hit(Vector2 /*pos*/, std::function<void()> callback) {
    callbackMain = std::move(callback);
    for (Water* water : WatersToFill())
        water->FillLevel(FillAmount);
    StartCoroutine(Pour());
}

Routine Potion::Pour() {
    Transform* flask = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    std::vector<SpriteRenderer*> renderers =
        gameObject()->GetComponentsInChildren<SpriteRenderer>();
    bool popped = false, poured = false;
    // With a pourTime of zero the body is not entered, so the division below is not reached and
    // the completion runs at once. A sound plays only if pourTime is longer than its delay.
    for (float t = 0.0f; t < pourTime; t += Time::deltaTime) {
        if (!popped && t >= PopSoundDelay) {
            popped = true;
            if (SoundBase* s = SoundBase::Instance) s->PlaySound(s->pop_bottle);
        }
        if (!poured && t >= PourSoundDelay) {
            poured = true;
            if (SoundBase* s = SoundBase::Instance) s->PlaySound(s->bottle);
        }
        float k = t / pourTime;
        // The doubled k completes the tip by half time, just when the fade begins: at k = 0.75 the
        // flask is fully over and the sprites are at alpha 0.5.
        if (flask) flask->SetLocalRotation(-kTipAngle * Mathf::SmoothStep(0.0f, 1.0f, k * 2.0f));
        // It empties over the second half.
        for (SpriteRenderer* r : renderers)
            r->SetColor(r->color().WithAlpha(1.0f - Mathf::Clamp01(k * 2.0f - 1.0f)));
        co_await NextFrame();
    }
    // Emptied before the call, so a completion that hits the potion again can store a new callback
    // without losing it here.
    auto done = std::move(callbackMain);
    callbackMain = nullptr;
    if (done) done();
}
