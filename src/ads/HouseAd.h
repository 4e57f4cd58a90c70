#pragma once
// One house ad our network has loaded: a poster with a countdown. Shown on the main thread;
// its events are reported from the network's thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ads/AdKind.h"
#include "ads/IFullScreenAd.h"

namespace Core::Platform::AdsBase::Scripts {

class HouseAdNetwork;

class HouseAd : public IFullScreenAd, public std::enable_shared_from_this<HouseAd> {
  public:
    /// Posters: a level pack, the daily reward.
    static constexpr int PosterCount = 2;

    HouseAd(std::weak_ptr<HouseAdNetwork> network, AdKind kind, int poster);

    bool CanShowAd() const override;
    void SetEvents(FullScreenAdEvents events) override;
    void Show(std::function<void(const AdReward&)> onReward) override;
    void Destroy() override;
    std::string ResponseInfo() const override { return info_; }
    void SetResponseInfo(std::string info) { info_ = std::move(info); }

    AdKind kind() const { return kind_; }
    int poster() const { return poster_; }

    // What the screen tells the ad; each is reported from the network's thread. Main thread.
    void ScreenOpened();
    void ScreenClicked();
    void ScreenWatchedToEnd();
    void ScreenClosed();

  private:
    /// Runs `report` with the events on the network's thread, unless the ad was destroyed.
    void Report(std::function<void(const FullScreenAdEvents&)> report);

    std::weak_ptr<HouseAdNetwork> network_;
    const AdKind kind_;
    const int poster_;
    std::string info_;
    std::atomic<bool> shown_{false};
    std::atomic<bool> destroyed_{false};
    mutable std::mutex mutex_;
    FullScreenAdEvents events_;
    std::function<void(const AdReward&)> onReward_;
};

}  // namespace Core::Platform::AdsBase::Scripts
