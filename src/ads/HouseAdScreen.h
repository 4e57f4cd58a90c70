#pragma once
// The full-screen house ad: the poster, a countdown, and a close button that appears when the
// countdown ends. A rewarded ad pays when its countdown ends; closing it earlier (Escape, the
// back key) forfeits the reward. It runs on real time, so it counts down over a paused game.
#include <memory>

#include "ads/AdNetworkSettings.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Core::Platform::AdsBase::Scripts {

class HouseAd;

class HouseAdScreen : public engine::Component {
  public:
    /// Puts `ad` on screen over everything, for the rest of the run if need be. Main thread.
    static HouseAdScreen* Open(std::shared_ptr<HouseAd> ad, const AdNetworkSettings& settings);
    /// The ad on screen, or null.
    static inline HouseAdScreen* Current = nullptr;

    float remaining() const { return remaining_; }
    bool closable() const { return closable_; }
    /// Ends the showing as the close button does (before the end: as an early close).
    void Close();
    /// A tap on the poster.
    void Click();

    void Update() override;
    void OnDestroy() override;

  private:
    void Build(int poster, bool rewarded);
    void Refresh();

    std::shared_ptr<HouseAd> ad_;
    float remaining_ = 0;
    bool rewarded_ = false;
    bool closable_ = false;
    bool closed_ = false;
    engine::Text* countdown_ = nullptr;
    engine::GameObject* close_ = nullptr;
};

}  // namespace Core::Platform::AdsBase::Scripts
