#pragma once
// A watch-an-ad button: taps go to the listener given, and PlayAds asks for a rewarded ad. Its
// AdsWaitingEffect holds it back while the next rewarded ad must wait.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
}

namespace Core::AdsManager {
class AdsWaitingEffect;
}

namespace Core::AdsManager {

class ButtonAds : public engine::Component {
  public:
    /// Adds a tap listener.
    void InitEvent(std::function<void()> action);
    /// AdsManager::ShowRewardedAds(callback, adsLogEvent): `callback` runs once the reward is
    /// earned, on the main thread.
    void PlayAds(std::function<void()> callback, const std::string& adsLogEvent);
    /// Whether the offer takes a tap; the wait for the next ad can still hold the button back.
    void SetInteractable(bool interactable);
    bool interactable() const;
    /// The line the button reads while an ad may be watched.
    void SetDescription(const std::string& text);
    AdsWaitingEffect* waitingEffect() const { return effect_; }
    void SetActive(bool active);

    void Awake() override;

  private:
    engine::Button* button_ = nullptr;
    AdsWaitingEffect* effect_ = nullptr;
};

}  // namespace Core::AdsManager
