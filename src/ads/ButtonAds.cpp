/*
 * Couples one button with its waiting effect: taps are subscribed on the button, while the offer
 * state and the text go through the effect. The methods that set up either of them run Awake
 * themselves when it has not run yet, so they can be called before the engine wakes the object.
 */
#include "ads/ButtonAds.h"

#include <utility>

#include "ads/AdsManager.h"
#include "ads/AdsWaitingEffect.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace Core::AdsManager {

PONDLET_REGISTER_COMPONENT(ButtonAds)

void ButtonAds::Awake() {
    // Components already on the object are reused, so running Awake again finds the same pair.
    button_ = gameObject()->GetComponent<engine::Button>();
    if (!button_) button_ = gameObject()->AddComponent<engine::Button>();
    effect_ = gameObject()->GetComponent<AdsWaitingEffect>();
    if (!effect_) effect_ = gameObject()->AddComponent<AdsWaitingEffect>();
}

void ButtonAds::InitEvent(std::function<void()> action) {
    if (!button_) Awake();
    button_->onClick.Subscribe(std::move(action));
}

void ButtonAds::PlayAds(std::function<void()> callback, const std::string& adsLogEvent) {
    AdsManager::ShowRewardedAds(std::move(callback), adsLogEvent);
}

void ButtonAds::SetInteractable(bool interactable) {
    if (!button_) Awake();
    effect_->SetOfferOpen(interactable);
}

void ButtonAds::SetDescription(const std::string& text) {
    if (!button_) Awake();
    effect_->SetReadyText(text);
}

bool ButtonAds::interactable() const {
    return button_ && button_->interactable();
}

void ButtonAds::SetActive(bool active) {
    gameObject()->SetActive(active);
}

}  // namespace Core::AdsManager
