#pragma once
// The game's only contact with the ad network. It keeps at most one loaded ad of each kind,
// reloads after a show or a failure, answers availability by the loaded ad and the caps, and
// reports shows and rewards.
//
// The network answers on its own thread. Every answer and ad event is moved onto the main
// thread (MainThreadManager) before it is looked at, so the held ads, the policy records and
// the callbacks given here are only ever touched on the main thread, and need no lock.
#include <chrono>
#include <memory>
#include <string>

#include "ads/IAdNetworkClient.h"
#include "ads/IAdNetworkController.h"
#include "engine/Event.h"
#include "shared/Clock.h"

namespace Core::Platform::AdsBase::Scripts {

class AdNetworkController : public IPlatformBase::IAdNetworkController {
  public:
    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

    /// The adapter in force, built by the start-up flow; null before. Safe from any thread.
    static AdNetworkController* getInstace();
    /// Puts `controller` in force (null: none), destroying the one before.
    static void SetInstance(std::unique_ptr<AdNetworkController> controller);

    /// Over `network`; call Init to start loading.
    explicit AdNetworkController(std::shared_ptr<IAdNetworkClient> network);
    ~AdNetworkController() override;

    /// Content rating "T", the network started, an interstitial and a rewarded ad loading.
    void Init();
    void LoadInterstitialAds() override;
    void LoadRewardedAds();
    void LoadAppOpenAds() override;

    bool IsInterstitialAvailable() override;
    void ShowInterstitialAds(Callback onAdCloseCallback) override;
    void ForceShowInterstitialAds(Callback onAdCloseCallback) override;
    void DestroyInterstitialAds() override;
    bool IsRewardedAvailable() override;
    void ShowRewardedAds(RewardCallback successCallback, FailCallback failCallback) override;
    void ForceShowRewardedAds(RewardCallback succesCallback, FailCallback failCallback) override;
    void DestroyRewardedAds();
    void ShowAppOpenAds() override;
    void DestroyAppOpenAds() override;
    bool IsAppOpenAdAvailable() override;
    bool CheckAdsInterstitialAvailable() override;
    bool CheckAdsRewardAvailable() override;

    const std::string AD_APP_ID, AD_INTERSTITIAL_ID, AD_REWARD_ID, AD_APPOPEN_ID;
    /// App-open ads opening and closing; the game registers no listener.
    engine::Event<> OnAdOpeningEvent, OnAdClosedEvent;

    bool HoldsInterstitial() const { return interstitialAd != nullptr; }
    bool HoldsRewarded() const { return rewardedAd != nullptr; }
    /// Loads asked for and not yet answered, of all kinds.
    int LoadsInFlight() const { return loadsInFlight_; }

  private:
    void Load(AdKind kind);
    void OnLoaded(AdKind kind, std::shared_ptr<IFullScreenAd> ad, const std::string& error);
    void ShowInterstitial(Callback onAdCloseCallback, bool force);
    void ShowRewarded(RewardCallback success, FailCallback fail, bool force);
    std::shared_ptr<IFullScreenAd>& Held(AdKind kind);
    /// `action` on the main thread, unless this adapter is gone by then; safe from any thread.
    std::function<void(std::function<void(AdNetworkController&)>)> OnMain();

    std::shared_ptr<IAdNetworkClient> network_;
    std::shared_ptr<IFullScreenAd> interstitialAd, rewardedAd, appOpenAd;
    Storage::Clock::TimePoint appOpenExpireTime{};
    /// The close callback of the interstitial on screen; run once on close or show failure.
    Callback interstitialClose_;
    /// The fail callback of the rewarded ad on screen; run if the network cannot show it.
    FailCallback rewardedFail_;
    /// Per kind: the last load failed (its failure has been told).
    bool loadFailing_[3] = {};
    int loadsInFlight_ = 0;
    int interstitialLoadsInFlight_ = 0;
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

}  // namespace Core::Platform::AdsBase::Scripts
