#pragma once
// The ad adapter as the ads policy sees it. Every callback handed in runs on the main thread.
#include <functional>
#include <string>

#include "ads/IFullScreenAd.h"

namespace Core::Platform::IPlatformBase {

class IAdNetworkController {
  public:
    using Callback = std::function<void()>;
    using RewardCallback = std::function<void(const AdsBase::Scripts::AdReward&)>;
    using FailCallback = std::function<void(const std::string&)>;

    virtual ~IAdNetworkController() = default;
    virtual bool IsInterstitialAvailable() = 0;
    /// `onAdCloseCallback` runs exactly once: when the ad closes, or at once when none can be
    /// shown, so no flow waits for an absent ad.
    virtual void ShowInterstitialAds(Callback onAdCloseCallback) = 0;
    virtual void ForceShowInterstitialAds(Callback onAdCloseCallback) = 0;
    virtual void DestroyInterstitialAds() = 0;
    /// Starts loading an interstitial unless one is held or on its way.
    virtual void LoadInterstitialAds() = 0;
    virtual bool IsRewardedAvailable() = 0;
    /// `successCallback` runs when the reward is earned; `failCallback` when no ad could be shown.
    /// An ad closed early runs neither.
    virtual void ShowRewardedAds(RewardCallback successCallback, FailCallback failCallback) = 0;
    virtual void ForceShowRewardedAds(RewardCallback succesCallback, FailCallback failCallback) = 0;
    virtual void LoadAppOpenAds() = 0;
    virtual void ShowAppOpenAds() = 0;
    virtual void DestroyAppOpenAds() = 0;
    virtual bool IsAppOpenAdAvailable() = 0;
    virtual bool CheckAdsInterstitialAvailable() = 0;
    virtual bool CheckAdsRewardAvailable() = 0;
};

}  // namespace Core::Platform::IPlatformBase
