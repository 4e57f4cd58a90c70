/*
 * Carries one ad through a single showing and turns what the screen tells it into events. Show
 * hands the ad to a HouseAdScreen, which calls the Screen methods back, and these queue the
 * handler calls on the network through Report. The handlers and the reward callback are shared
 * between threads under mutex_; the shown and destroyed flags are atomic.
 */
#include "ads/HouseAd.h"

#include <utility>

#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdScreen.h"

namespace Core::Platform::AdsBase::Scripts {

HouseAd::HouseAd(std::weak_ptr<HouseAdNetwork> network, AdKind kind, int poster)
    : network_(std::move(network)), kind_(kind), poster_(poster) {}

bool HouseAd::CanShowAd() const {
    return !shown_ && !destroyed_ && !network_.expired();
}

void HouseAd::SetEvents(FullScreenAdEvents events) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_ = std::move(events);
}

void HouseAd::Destroy() {
    destroyed_ = true;
}

void HouseAd::Report(std::function<void(const FullScreenAdEvents&)> report) {
    auto network = network_.lock();
    if (!network) return;
    std::weak_ptr<HouseAd> self = weak_from_this();
    network->Report([self, report = std::move(report)] {
        auto ad = self.lock();
        // Looked at when the report runs, not when it is posted, so Destroy also silences reports
        // still in the queue.
        if (!ad || ad->destroyed_) return;
        FullScreenAdEvents events;
        {
            std::lock_guard<std::mutex> lock(ad->mutex_);
            // Copied so that the handler runs unlocked and may itself call SetEvents.
            events = ad->events_;
        }
        report(events);
    });
}

void HouseAd::Show(std::function<void(const AdReward&)> onReward) {
    if (!CanShowAd()) {
        const std::string why = shown_ ? "the ad was shown already" : "the ad is gone";
        Report([why](const FullScreenAdEvents& e) {
            if (e.OnAdFullScreenContentFailed) e.OnAdFullScreenContentFailed(why);
        });
        return;
    }
    // Set before the screen opens, so a second Show takes the failure path above.
    shown_ = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        onReward_ = std::move(onReward);
    }
    auto network = network_.lock();
    HouseAdScreen::Open(shared_from_this(), network ? network->settings() : AdNetworkSettings{});
}

void HouseAd::ScreenOpened() {
    Report([](const FullScreenAdEvents& e) {
        if (e.OnAdFullScreenContentOpened) e.OnAdFullScreenContentOpened();
    });
}

void HouseAd::ScreenClicked() {
    Report([](const FullScreenAdEvents& e) {
        if (e.OnAdClicked) e.OnAdClicked();
    });
}

void HouseAd::ScreenWatchedToEnd() {
    if (kind_ != AdKind::Rewarded) return;
    std::function<void(const AdReward&)> pay;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken out of the ad under the lock, so the reward is paid once at most.
        pay = std::move(onReward_);
        onReward_ = nullptr;
    }
    if (!pay) return;
    // Goes through Report although it needs no events: that keeps it ahead of a close reported
    // later.
    Report([pay](const FullScreenAdEvents&) { pay(AdReward{"Reward", 1}); });
}

void HouseAd::ScreenClosed() {
    Report([](const FullScreenAdEvents& e) {
        if (e.OnAdFullScreenContentClosed) e.OnAdFullScreenContentClosed();
    });
}

}  // namespace Core::Platform::AdsBase::Scripts
