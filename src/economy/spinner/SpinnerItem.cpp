/*
 * Builds one prize slot in code, fills it with a reward and animates it when it wins. Create lays
 * out named children and adds the component last; Awake then looks the children up by name and
 * keeps pointers that Show and PlayEffect use. A child that was not found stays null, and the step
 * that needs it is skipped. The shake and the highlight are tweens targeted at their own objects,
 * so that a new win can cancel the ones still running.
 */
#include "economy/spinner/SpinnerItem.h"

#include <cmath>
#include <string>

#include "economy/spinner/SpinnerSparkle.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/SoundBase.h"
#include "utility/StringHelper.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Spinner::Scripts::UI {

PONDLET_REGISTER_COMPONENT(SpinnerItem)

namespace {
constexpr float kShakeTime = 0.5f;
constexpr float kShakeStrength = 90.0f;  // degrees
constexpr int kShakeVibrato = 10;        // jolts a second
constexpr float kHighlightTime = 1.0f;
constexpr Color kLight{1.0f, 0.95f, 0.6f, 0.95f};
}  // namespace

// The child names given here are the ones Awake searches for, so a name must change in both
// places. The glow is made first, before the picture and the label.
SpinnerItem* SpinnerItem::Create(GameObject* parent, int number) {
    GameObject* slot = UiBuilder::Rect(parent, "SpinnerItem" + std::to_string(number), {0.5f, 0.5f},
                                       {0, 0}, {150, 190})
                           ->gameObject();
    Image* light =
        UiBuilder::Picture(slot, "LighCircle", "Sprites/glow", {0.5f, 0.5f}, {0, 10}, {230, 230});
    light->SetColor(kLight);
    UiBuilder::Picture(slot, "Item", "Sprites/coin", {0.5f, 0.5f}, {0, 30}, {100, 100});
    UiBuilder::Label(slot, "Amount", {0.5f, 0.5f}, {0, -50}, {160, 56}, 40);
    UiBuilder::Rect(slot, "PSLuckSpinnerItem", {0.5f, 0.5f}, {0, 20}, {10, 10})
        ->gameObject()
        ->AddComponent<SpinnerSparkle>();
    return slot->AddComponent<SpinnerItem>();
}

void SpinnerItem::Awake() {
    if (GameObject* g = gameObject()->Find("Item")) item_ = g->GetComponent<Image>();
    if (GameObject* g = gameObject()->Find("Amount")) amount_ = g->GetComponent<Text>();
    light_ = gameObject()->Find("LighCircle");
    if (GameObject* g = gameObject()->Find("PSLuckSpinnerItem"))
        sparkle_ = g->GetComponent<SpinnerSparkle>();
    // The highlight starts hidden; PlayEffect turns it on for kHighlightTime.
    if (light_) light_->SetActive(false);
}

void SpinnerItem::Show(const Reward::RewardDetail& reward) {
    if (amount_) amount_->SetText("+" + Utility::StringHelper::NumberToShortString(reward.Amount));
    if (!item_) return;
    item_->SetSprite(reward.GetSprite());
    // Any picture is drawn baseWidth wide, keeping its shape.
    const auto& sprite = item_->sprite();
    // The height follows from the sprite's shape: a 200 by 100 sprite has aspect 0.5 and is drawn
    // 100 by 50. With no sprite, or one of zero width, the aspect is 1, which gives a square and
    // avoids a division by zero.
    const float aspect =
        sprite && sprite->rect().width > 0 ? sprite->rect().height / sprite->rect().width : 1;
    item_->GetComponent<RectTransform>()->SetSizeDelta({baseWidth, baseWidth * aspect});
}

void SpinnerItem::PlayEffect() {
    if (SoundBase* sound = SoundBase::Instance; sound && !sound->star.empty())
        sound->PlaySound(sound->star[0]);
    if (item_) {
        GameObject* picture = item_->gameObject();
        // An earlier shake on this picture would write the same rotation, so it is stopped first,
        // and the angle it may have left is cleared.
        Tweens::Kill(picture);
        picture->transform().SetLocalRotation(0);
        // A rotation shake that fades out: jolts alternating in direction, of random size.
        const float phase = Random::value();
        Tweens::To([] { return 0.0f; },
                   [picture, phase](float t) {
                       // t runs from 0 to 1, so the shake makes 0.5 * 10 = 5 full swings. At t =
                       // 0.25 with phase 0 the sine is at its peak and the angle is 90 * 0.75 =
                       // 67.5 degrees; at t = 1 the factor (1 - t) brings it to 0.
                       const float wave =
                           std::sin((t * kShakeTime * kShakeVibrato + phase) * 2.0f * Mathf::PI);
                       picture->transform().SetLocalRotation(kShakeStrength * (1 - t) * wave);
                   },
                   1.0f, kShakeTime)
            .SetUpdate(true)
            .SetTarget(picture)
            .OnComplete([picture] { picture->transform().SetLocalRotation(0); });
    }
    if (sparkle_) sparkle_->Play();
    if (light_) {
        GameObject* light = light_;
        light->SetActive(true);
        // Cancels the switch-off left by an earlier win, which would otherwise hide the light
        // before the new second is over.
        Tweens::Kill(light);
        Tweens::DelayedCall(kHighlightTime, [light] { light->SetActive(false); })
            .SetUpdate(true)
            .SetTarget(light);
    }
}

}  // namespace Core::Spinner::Scripts::UI
