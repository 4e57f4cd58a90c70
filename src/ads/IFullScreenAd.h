#pragma once
// One ad the network has loaded, as the adapter sees it. The network raises every event on its
// own thread, never on the game's: whoever handles one must hop to the main thread itself.
#include <functional>
#include <string>

namespace Core::Platform::AdsBase::Scripts {

/// What the network pays for a rewarded ad watched to the end.
struct AdReward {
    std::string Type;
    double Amount = 0;
};

struct FullScreenAdEvents {
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const std::string& error)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdClicked;
};

class IFullScreenAd {
  public:
    virtual ~IFullScreenAd() = default;
    /// The network still holds the creative and has not shown it yet. Any thread.
    virtual bool CanShowAd() const = 0;
    /// Replaces the handlers of this ad's events. Call before Show.
    virtual void SetEvents(FullScreenAdEvents events) = 0;
    /// Puts the ad on screen; `onReward` runs when a rewarded ad has been watched to the end
    /// (never for other kinds, never after an early close). Main thread.
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
    /// Releases the creative; no event follows. Any thread.
    virtual void Destroy() = 0;
    /// The network's description of the answer that brought this ad.
    virtual std::string ResponseInfo() const = 0;
};

}  // namespace Core::Platform::AdsBase::Scripts
