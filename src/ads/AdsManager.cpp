/*
 * Puts the game's own conditions in front of the platform's ad adapter. The public show methods
 * only choose between the plain and the forced variant; the two helpers below do the work, looking
 * up the adapter and wrapping the caller's callback so that the analytics event is sent before it
 * runs. An interstitial that may not be shown still lets the game go on, while a rewarded ad that
 * fails gives the player a notice and no reward.
 */
#include "ads/AdsManager.h"

#include <utility>

#include "ads/PlatformProxy.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/notify/NotifyManager.h"
#include "engine/Log.h"

namespace Core::AdsManager {

using Platform::IPlatformBase::IAdNetworkController;
using Platform::IPlatformBase::PlatformProxy;

namespace {

// Looked up for each request instead of being kept, so a request uses the proxy in force at that
// moment.
IAdNetworkController* Adapter() {
    auto* proxy = PlatformProxy::getInstance();
    return proxy ? proxy->GetAdNetworkController() : nullptr;
}

void Interstitial(AdsManager::Callback onClose, const std::string& logName, bool force) {
    auto* records = Currency::LoadedRecords();
    IAdNetworkController* adapter = Adapter();
    // The null checks stand before the uses they protect. `force` skips only the availability
    // question: the remote switch and the level rule hold for forced requests too.
    const bool allowed = records && records->GameRemoteConfig.IsAllowInterstitialAds && adapter &&
                         (force || adapter->CheckAdsInterstitialAvailable()) &&
                         AdsManager::CheckConditionsOfGamePlayToShowInterstitialAds();
    if (!allowed) {
        // A failed load is not retried by the network: the next chance to show starts one.
        if (adapter && !adapter->IsInterstitialAvailable()) adapter->LoadInterstitialAds();
        // The caller's flow hangs on this callback, so a refusal has to run it as well.
        if (onClose) onClose();
        return;
    }
    // The callback is moved and the name copied into the closure, which may run after this
    // function and its reference parameters are gone.
    auto closed = [onClose = std::move(onClose), logName] {
        AdsManager::SetEventLog(logName);
        if (onClose) onClose();
    };
    if (force)
        adapter->ForceShowInterstitialAds(std::move(closed));
    else
        adapter->ShowInterstitialAds(std::move(closed));
}

void Rewarded(AdsManager::Callback onReward, const std::string& logName, bool force) {
    IAdNetworkController* adapter = Adapter();
    if (!adapter) {
        AdsManager::ShowAdsErrorMessage();
        return;
    }
    auto earned = [onReward = std::move(onReward), logName](const auto&) {
        AdsManager::SetEventLog(logName);
        if (onReward) onReward();
    };
    // The reason goes to the log only; the player sees the general notice.
    auto failed = [](const std::string& why) {
        engine::Debug::Log("rewarded ad not shown: " + why);
        AdsManager::ShowAdsErrorMessage();
    };
    if (force)
        adapter->ForceShowRewardedAds(std::move(earned), std::move(failed));
    else
        adapter->ShowRewardedAds(std::move(earned), std::move(failed));
}

}  // namespace

void AdsManager::ShowInterstitialAds(Callback onAdCloseCallback, const std::string& logName) {
    Interstitial(std::move(onAdCloseCallback), logName, false);
}

void AdsManager::ForceShowInterstitialAds(Callback onAdCloseCallback, const std::string& logName) {
    Interstitial(std::move(onAdCloseCallback), logName, true);
}

void AdsManager::ShowRewardedAds(Callback onAdCloseCallback, const std::string& logName) {
    Rewarded(std::move(onAdCloseCallback), logName, false);
}

void AdsManager::ForceShowRewardedAds(Callback onAdCloseCallback, const std::string& logName) {
    Rewarded(std::move(onAdCloseCallback), logName, true);
}

bool AdsManager::CheckAdsRewardAvailable() {
    IAdNetworkController* adapter = Adapter();
    return adapter && adapter->CheckAdsRewardAvailable();
}

bool AdsManager::CheckConditionsOfGamePlayToShowInterstitialAds() {
    auto* records = Currency::LoadedRecords();
    if (!records) return false;
    const int level = records->UserPlaying.Level;
    const int start = records->GameRemoteConfig.LevelStartToShowInterstitialAds;
    // With a start level of 5, level 4 is refused and level 6 allowed whatever the rating; at
    // level 5 a rating of 2 allows and 4 refuses, as does a negative one.
    if (level < start) return false;
    if (level > start) return true;
    const int stars = records->Common.StarPlayerRateThisGame;
    return stars >= 0 && stars <= 3;
}

void AdsManager::ShowAdsErrorMessage() {
    Notify::NotifyManager::ShowMessage("Ad not available yet", 1.5f);
}

void AdsManager::SetEventLog(const std::string& logName) {
    try {
        auto* proxy = Platform::IPlatformBase::PlatformProxy::getInstance();
        auto* analytics = proxy ? proxy->GetAnalyticsController() : nullptr;
        if (analytics) analytics->TrackCustomEvent(logName);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("event " + logName + " not recorded: " + e.what());
    }
}

}  // namespace Core::AdsManager
