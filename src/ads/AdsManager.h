#pragma once
// The game's front door to advertisements and analytics events. It applies the game's own
// rules for interstitials (allowed at all, not before a level, not at that level unless the
// game was rated low) and hands requests to the ad adapter of the platform proxy. Every
// callback runs on the main thread.
#include <functional>
#include <string>

namespace Core::AdsManager {

class AdsManager {
  public:
    using Callback = std::function<void()>;

    /// Shows an interstitial if the rules and the adapter allow; `onAdCloseCallback` runs exactly
    /// once in every case: after the ad closes, or at once when none is shown. Main thread.
    static void ShowInterstitialAds(Callback onAdCloseCallback, const std::string& logName);
    /// As above without asking whether an ad is available.
    static void ForceShowInterstitialAds(Callback onAdCloseCallback, const std::string& logName);
    /// Shows a rewarded ad; `onAdCloseCallback` runs only when the reward was earned (after the
    /// event `logName` is sent). No ad: the notice "Ad not available yet". Main thread.
    static void ShowRewardedAds(Callback onAdCloseCallback, const std::string& logName);
    static void ForceShowRewardedAds(Callback onAdCloseCallback, const std::string& logName);
    /// A rewarded ad is loaded and no cap stands in the way.
    static bool CheckAdsRewardAvailable();
    /// Sends the analytics event `logName` (no parameters) through the platform proxy. Never
    /// fails towards the caller; safe from any thread.
    static void SetEventLog(const std::string& logName);
    static void ShowAdsErrorMessage();
    /// The level rule: past the start level yes; at it only when rated 0..3; before it no.
    static bool CheckConditionsOfGamePlayToShowInterstitialAds();
};

}  // namespace Core::AdsManager
