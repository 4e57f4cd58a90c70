/*
 * Builds one multiplier slot and plays its winning effect; Create makes the objects, Awake finds
 * them again by type and name, and SetMultiple keeps number and text together.
 */
#include "economy/spinner/ItemMultiple.h"

#include <string>

#include "economy/spinner/SpinnerSparkle.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/SoundBase.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Spinner::Scripts::UI {

PONDLET_REGISTER_COMPONENT(ItemMultiple)

namespace {
constexpr float kShakeTime = 0.5f;
constexpr float kShakeStrength = 2.0f;
}  // namespace

ItemMultiple* ItemMultiple::Create(GameObject* parent, int number) {
    Text* text = UiBuilder::Label(parent, "ItemMultiple" + std::to_string(number), {0.5f, 0.5f},
                                  {0, 0}, {120, 70}, 50, "X1");
    GameObject* slot = text->gameObject();
    UiBuilder::Rect(slot, "PSLuckSpinnerItem", {0.5f, 0.5f}, {0, 0}, {10, 10})
        ->gameObject()
        ->AddComponent<SpinnerSparkle>();
    // Added last, because Awake looks for the Text and the sparkle child, which must exist by
    // then.
    return slot->AddComponent<ItemMultiple>();
}

void ItemMultiple::Awake() {
    text_ = GetComponent<Text>();
    if (GameObject* g = gameObject()->Find("PSLuckSpinnerItem"))
        sparkle_ = g->GetComponent<SpinnerSparkle>();
}

void ItemMultiple::SetMultiple(int m) {
    multiple = m;
    if (text_) text_->SetText("X" + std::to_string(m));
}

void ItemMultiple::PlayEffect() {
    // The chime is the second clip of the list, hence the test for more than one.
    if (SoundBase* sound = SoundBase::Instance; sound && sound->star.size() > 1)
        sound->PlaySound(sound->star[1]);
    if (sparkle_) sparkle_->Play();
    // A shake still running is stopped and the scale put back to one, so that a repeated win does
    // not start from a half-shaken size. Setting the game object as target below is what lets this
    // call find the tween.
    Tweens::Kill(gameObject());
    transform().SetLocalScale(Vector3::one());
    Tweens::ShakeScale(transform(), kShakeTime, Vector3::one() * kShakeStrength, 10, 90, true)
        .SetUpdate(true)
        .SetTarget(gameObject());
}

}  // namespace Core::Spinner::Scripts::UI
