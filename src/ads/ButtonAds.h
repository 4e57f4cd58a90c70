#pragma once
// A watch-an-ad button: taps go to the listener given, and PlayAds asks for a rewarded ad.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
}

namespace Core::AdsManager {

class ButtonAds : public engine::Component {
  public:
    /// Adds a tap listener.
    void InitEvent(std::function<void()> action);
    /// AdsManager::ShowRewardedAds(callback, adsLogEvent): `callback` runs once the reward is
    /// earned, on the main thread.
    void PlayAds(std::function<void()> callback, const std::string& adsLogEvent);
    void SetInteractable(bool interactable);
    bool interactable() const;
    void SetActive(bool active);

    void Awake() override;

  private:
    engine::Button* button_ = nullptr;
};

}  // namespace Core::AdsManager
