/*
 * Flies a picture to a target fixed in Awake, then runs the landing steps from the tween's
 * completion: burst, counter shake, callback, sound, shrink and destruction. Show therefore has to
 * come after Awake. Delayed steps hold Refs rather than raw pointers, since the objects may be
 * destroyed while a tween runs.
 */
#include "session/UsingBoostExtraMoveEffect.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shared/SoundBase.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

PONDLET_REGISTER_COMPONENT(UsingBoostExtraMoveEffect)

namespace {
constexpr float kFlightSize = 150.0f;
constexpr float kBurstTime = 0.35f;
}  // namespace

void UsingBoostExtraMoveEffect::Serialize(Fields& f) {
    f("timeToMove", timeToMove);
}

GameObject* UsingBoostExtraMoveEffect::Make(GameObject* button) {
    Image* picture = UiBuilder::Picture(button, "ExtraMoveFlight", "Sprites/extra_moves",
                                        {0.5f, 0.5f}, {0, 0}, {kFlightSize, kFlightSize});
    GameObject* g = picture->gameObject();
    g->AddComponent<UsingBoostExtraMoveEffect>();
    return g;
}

// A `limit` that is already set wins over the search by name. With no counter the target is the
// flight's own position, so the picture stays in place but the landing steps still run.
void UsingBoostExtraMoveEffect::Awake() {
    if (!limit) limit = GameObject::FindByName(kLimitName);
    target = limit ? limit->transform().position() : transform().position();
}

void UsingBoostExtraMoveEffect::Show(std::function<void()> callback) {
    Ref<UsingBoostExtraMoveEffect> self(this);
    Tweens::Move(transform(), target, timeToMove)
        .SetEase(Ease::InOutExpo)
        .SetTarget(gameObject())
        .OnComplete([self, callback = std::move(callback)] {
            // If the component is gone by now, the callback is skipped along with the effects.
            if (!self) return;
            self->Burst();
            if (self->limit) {
                Transform& counter = self->limit->transform();
                Tweens::ShakeScale(counter, kShakeTime, {kShakeStrength, kShakeStrength, 0}, 10, 90,
                                   true)
                    .SetTarget(self->limit.get());
            }
            // Runs before the shrink, so the caller does not wait for the picture to vanish; an
            // empty callback is allowed.
            if (callback) callback();
            // Index 2 needs at least three star sounds.
            if (SoundBase::Instance && SoundBase::Instance->star.size() > 2)
                SoundBase::Instance->PlaySound(SoundBase::Instance->star[2]);
            GameObject* g = self->gameObject();
            Ref<GameObject> ref(g);
            Tweens::Scale(self->transform(), 0.0f, kShrinkTime).SetTarget(g).OnComplete([ref] {
                if (ref) GameObject::Destroy(ref.get());
            });
        });
}

void UsingBoostExtraMoveEffect::Burst() {
    if (psUsingBoostExtraMove) {
        // A supplied burst is only switched on; its ending is not handled here.
        psUsingBoostExtraMove->SetActive(true);
        return;
    }
    // A glow that swells over the counter and goes, on the flight's own parent so that it stays
    // while the flight shrinks.
    GameObject* parent = transform().parent() ? transform().parent()->gameObject() : gameObject();
    Image* glow = UiBuilder::Picture(parent, "ExtraMoveBurst", "Sprites/glow", {0.5f, 0.5f}, {0, 0},
                                     {kFlightSize, kFlightSize});
    glow->SetColor({0.6f, 1.0f, 0.7f, 0.9f});
    GameObject* g = glow->gameObject();
    // Replaces the anchored placement given above with the world position of the landing.
    g->transform().SetPosition(target);
    g->transform().SetLocalScale(Vector3::one() * 0.6f);
    Ref<GameObject> ref(g);
    // From 0.6 to 2.0 the 150-unit glow grows from 90 to 300 units across.
    Tweens::Scale(g->transform(), 2.0f, kBurstTime)
        .SetEase(Ease::OutQuad)
        .SetTarget(g)
        .OnComplete([ref] {
            if (ref) GameObject::Destroy(ref.get());
        });
}
