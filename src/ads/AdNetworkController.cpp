/*
 * Takes an ad through a cycle: Load asks the network for one, OnLoaded puts the answer in the slot
 * for its kind and attaches its events, a show method hands it to the screen, and the closed or
 * failed event starts the next load and settles whoever was waiting. The outcome of a show arrives
 * long after the show call has returned, so the waiting callbacks are kept as members until then.
 * Network answers and ad events reach the adapter through OnMain, which ties them to its lifetime.
 * Init has to run before the first ad can be expected.
 */
#include "ads/AdNetworkController.h"

#include <exception>
#include <utility>

#include "ads/AdNetworkIDRelease.h"
#include "ads/AdsClickedTodayUtils.h"
#include "economy/storage/AdsRemoteConfigData.h"
#include "engine/Log.h"
#include "shared/MainThreadManager.h"
#include "utility/ProcessInstance.h"

namespace Core::Platform::AdsBase::Scripts {

using AdsManager::AdsClickedTodayUtils;
using Storage::AdsRemoteConfigData;
using Storage::Clock;

namespace {

Utility::ProcessInstance<AdNetworkController> adNetworkController;

// Also given to the fail callback when an ad is held but the caps or the policy refuse it.
constexpr const char* kRewardedNotReady = "The rewarded ad wasn't ready yet.";

// Empties the slot before running what it held. A callback that shows another ad stores a new
// callback in the same slot, and clearing afterwards would wipe that one out.
void RunOnce(IPlatformBase::IAdNetworkController::Callback& callback) {
    auto run = std::move(callback);
    callback = nullptr;
    if (run) run();
}

}  // namespace

AdNetworkController* AdNetworkController::getInstace() {
    return adNetworkController.get();
}

void AdNetworkController::SetInstance(std::unique_ptr<AdNetworkController> controller) {
    adNetworkController.Reset(std::move(controller));
}

// The identifiers are copied once, here, so a later change of the settings does not reach an
// adapter already built. The request keyword differs: Load reads it afresh for each request.
AdNetworkController::AdNetworkController(std::shared_ptr<IAdNetworkClient> network)
    : AD_APP_ID(AdNetworkIDRelease::AD_ID_RELEASE()),
      AD_INTERSTITIAL_ID(AdNetworkIDRelease::AD_INTERSTITIAL_ID_RELEASE()),
      AD_REWARD_ID(AdNetworkIDRelease::AD_REWARD_ID_RELEASE()),
      AD_APPOPEN_ID(AdNetworkIDRelease::AD_APPOPEN_ID_RELEASE()),
      network_(std::move(network)) {}

AdNetworkController::~AdNetworkController() {
    // Answers still queued for the main thread find the adapter gone and do nothing.
    *life_ = false;
    // The flag is already false here, so an event raised by Destroy and queued is dropped as well.
    for (auto* held : {&interstitialAd, &rewardedAd, &appOpenAd})
        if (*held) (*held)->Destroy();
}

// The returned function may outlive the adapter, so it holds only a weak reference to life_ beside
// the raw pointer. The check is made when the queued action runs, not when it is queued, because
// the adapter may be destroyed in between; the pointer is not used before the check has passed.
std::function<void(std::function<void(AdNetworkController&)>)> AdNetworkController::OnMain() {
    std::weak_ptr<bool> life = life_;
    return [this, life](std::function<void(AdNetworkController&)> action) {
        Storage::MainThreadManager::EnQuene([this, life, action = std::move(action)] {
            auto alive = life.lock();
            if (alive && *alive) action(*this);
        });
    };
}

void AdNetworkController::Init() {
    try {
        network_->SetMaxAdContentRating("T");
    } catch (const std::exception& e) {
        // A refused content rating is only logged: the network is still started and the first
        // loads still go out.
        engine::Debug::LogError(std::string("ad network initialisation: ") + e.what());
    }
    network_->Initialize(AD_APP_ID);
    LoadInterstitialAds();
    LoadRewardedAds();
}

// Returns the slot itself, not a copy, so that callers can empty or refill it. App-open ads take
// the default branch.
std::shared_ptr<IFullScreenAd>& AdNetworkController::Held(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return interstitialAd;
        case AdKind::Rewarded:
            return rewardedAd;
        default:
            return appOpenAd;
    }
}

void AdNetworkController::LoadInterstitialAds() {
    // Asked for by every flow that found none: one load at a time is enough.
    if (interstitialLoadsInFlight_ > 0 && !interstitialAd) return;
    Load(AdKind::Interstitial);
}
void AdNetworkController::LoadRewardedAds() {
    Load(AdKind::Rewarded);
}
void AdNetworkController::LoadAppOpenAds() {
    Load(AdKind::AppOpen);
}

// Gives up the ad already held before asking for its replacement, so the kind has nothing to show
// until the answer arrives.
void AdNetworkController::Load(AdKind kind) {
    auto& held = Held(kind);
    if (held) {
        held->Destroy();
        held = nullptr;
    }
    if (kind == AdKind::Interstitial) engine::Debug::Log("Loading the interstitial ad.");
    if (kind == AdKind::Rewarded) engine::Debug::Log("Loading the rewarded ad.");
    const std::string& unit = kind == AdKind::Interstitial ? AD_INTERSTITIAL_ID
                              : kind == AdKind::Rewarded   ? AD_REWARD_ID
                                                           : AD_APPOPEN_ID;
    // Counted before the request goes out, so that an answer, however quick, finds its own load
    // counted. OnLoaded takes both counts down again on success and on failure.
    ++loadsInFlight_;
    if (kind == AdKind::Interstitial) ++interstitialLoadsInFlight_;
    auto post = OnMain();
    network_->Load(
        kind, unit, AdNetworkIDRelease::REQUEST_KEYWORD(),
        [post, kind](std::shared_ptr<IFullScreenAd> ad, const std::string& error) {
            // The error text is copied into the action, since the reference need not outlast the
            // network's call.
            post([kind, ad, error](AdNetworkController& self) { self.OnLoaded(kind, ad, error); });
        });
}

void AdNetworkController::OnLoaded(AdKind kind, std::shared_ptr<IFullScreenAd> ad,
                                   const std::string& error) {
    --loadsInFlight_;
    if (kind == AdKind::Interstitial) --interstitialLoadsInFlight_;
    // Indexed by the enum value: Interstitial 0, Rewarded 1, AppOpen 2, so a new kind needs a
    // longer array. Three failures in a row give one warning; a success clears the flag and the
    // next failure is told again.
    bool& failing = loadFailing_[static_cast<int>(kind)];
    if (!ad) {
        // No retry of our own: the next show request starts a new load. A network with no ad
        // to give is an everyday answer, so a run of failed loads of a kind is told once.
        if (!failing && kind == AdKind::Interstitial)
            engine::Debug::LogWarning("interstitial ad failed to load an ad with error : " + error);
        if (!failing && kind == AdKind::Rewarded)
            engine::Debug::LogWarning("Rewarded ad failed to load an ad with error : " + error);
        failing = true;
        return;
    }
    failing = false;
    engine::Debug::Log(std::string(kind == AdKind::Interstitial ? "Interstitial ad"
                                   : kind == AdKind::Rewarded   ? "Rewarded ad"
                                                                : "App open ad") +
                       " loaded with response : " + ad->ResponseInfo());
    auto& held = Held(kind);
    // Two loads of a kind can overlap, for example when a rewarded ad is asked for twice. The
    // later answer wins and the earlier ad is destroyed.
    if (held) held->Destroy();
    held = ad;
    // An app-open ad loaded at 10:00 counts as available until just before 14:00.
    if (kind == AdKind::AppOpen) appOpenExpireTime = Clock::Now() + APPOPEN_TIMEOUT;

    // The ad owns these handlers, so a shared pointer inside them would make the ad keep itself
    // alive.
    std::weak_ptr<IFullScreenAd> weak = ad;
    auto post = OnMain();
    FullScreenAdEvents events;
    events.OnAdFullScreenContentOpened = [post, kind, weak] {
        post([kind, weak](AdNetworkController& self) {
            if (kind == AdKind::AppOpen) {
                self.OnAdOpeningEvent.Invoke();
                return;
            }
            auto& held = self.Held(kind);
            // An interstitial or rewarded ad leaves its slot once it is on screen, so it is not
            // offered twice. The comparison matters because the action runs later: if a newer ad
            // has taken the slot by then, it stays.
            if (held && held == weak.lock()) held = nullptr;
        });
    };
    events.OnAdFullScreenContentClosed = [post, kind] {
        post([kind](AdNetworkController& self) {
            if (kind == AdKind::AppOpen) self.OnAdClosedEvent.Invoke();
            // The next load starts before the waiting flow goes on, so a flow that asks for an
            // interstitial at once finds one in flight and does not start a second.
            self.Load(kind);
            if (kind == AdKind::Interstitial) RunOnce(self.interstitialClose_);
            // The ad was shown, so its fail callback is dropped without being run. The reward
            // travels separately, in the callback given to Show.
            if (kind == AdKind::Rewarded) self.rewardedFail_ = nullptr;
        });
    };
    events.OnAdFullScreenContentFailed = [post, kind](const std::string& why) {
        post([kind, why](AdNetworkController& self) {
            engine::Debug::LogError(std::string(ToString(kind)) + " ad failed to show: " + why);
            self.Load(kind);
            // The flow that waited for this ad goes on without it.
            if (kind == AdKind::Interstitial) RunOnce(self.interstitialClose_);
            // The player asked for this ad: tell them it did not come.
            if (kind == AdKind::Rewarded && self.rewardedFail_) {
                // Moved out and cleared first, for the same reason as in RunOnce: the callback may
                // ask for another rewarded ad and set a new one.
                auto fail = std::move(self.rewardedFail_);
                self.rewardedFail_ = nullptr;
                fail(why);
            }
        });
    };
    events.OnAdClicked = [post, kind] {
        if (kind != AdKind::Interstitial) return;
        post([](AdNetworkController&) {
            AdsClickedTodayUtils::getInstance()->InterstitialClicked();
        });
    };
    ad->SetEvents(std::move(events));
}

bool AdNetworkController::IsInterstitialAvailable() {
    return interstitialAd && interstitialAd->CanShowAd();
}

bool AdNetworkController::IsRewardedAvailable() {
    return rewardedAd && rewardedAd->CanShowAd();
}

// Asks for a held ad, room under the daily click cap and the policy's consent, in that order. With
// no policy in force the answer is no. CanShowAd is not consulted, unlike in
// IsInterstitialAvailable.
bool AdNetworkController::CheckAdsInterstitialAvailable() {
    auto* policy = AdsRemoteConfigData::getInstace();
    return interstitialAd && AdsClickedTodayUtils::getInstance()->CheckAllowToShowInterstitial() &&
           policy && policy->CheckValidToShowInterstitial();
}

bool AdNetworkController::CheckAdsRewardAvailable() {
    auto* policy = AdsRemoteConfigData::getInstace();
    return rewardedAd && AdsClickedTodayUtils::getInstance()->CheckAllowToShowRewarded() &&
           policy && policy->CheckValidToShowReward();
}

void AdNetworkController::ShowInterstitialAds(Callback onAdCloseCallback) {
    ShowInterstitial(std::move(onAdCloseCallback), false);
}
void AdNetworkController::ForceShowInterstitialAds(Callback onAdCloseCallback) {
    ShowInterstitial(std::move(onAdCloseCallback), true);
}

// Force skips the caps and the policy but still needs a held ad. When nothing is shown, the close
// callback runs at once, so the calling flow is not left waiting.
void AdNetworkController::ShowInterstitial(Callback onAdCloseCallback, bool force) {
    if (interstitialAd && (CheckAdsInterstitialAvailable() || force)) {
        if (auto* policy = AdsRemoteConfigData::getInstace()) policy->UpdateWhenShowInterstitial();
        // A close still owed to an earlier showing is paid now rather than lost.
        RunOnce(interstitialClose_);
        // Stored before Show, so that the closed or failed event finds it.
        interstitialClose_ = std::move(onAdCloseCallback);
        auto ad = interstitialAd;
        ad->Show({});
        return;
    }
    // A load starts only when the slot is empty; an ad held back by the caps stays for a later
    // request.
    if (!interstitialAd) LoadInterstitialAds();
    engine::Debug::LogError("Interstitial ad is not ready yet.");
    if (onAdCloseCallback) onAdCloseCallback();
}

void AdNetworkController::ShowRewardedAds(RewardCallback successCallback,
                                          FailCallback failCallback) {
    ShowRewarded(std::move(successCallback), std::move(failCallback), false);
}
void AdNetworkController::ForceShowRewardedAds(RewardCallback succesCallback,
                                               FailCallback failCallback) {
    ShowRewarded(std::move(succesCallback), std::move(failCallback), true);
}

// Unlike an interstitial, which is reported to the policy before it is shown, a rewarded ad is
// reported only when the reward is earned. An ad closed early therefore does not count.
void AdNetworkController::ShowRewarded(RewardCallback success, FailCallback fail, bool force) {
    if (rewardedAd && (CheckAdsRewardAvailable() || force)) {
        auto post = OnMain();
        rewardedFail_ = std::move(fail);
        auto ad = rewardedAd;
        ad->Show([post, success](const AdReward& reward) {
            post([success, reward](AdNetworkController&) {
                engine::Debug::Log("ShowRewaredAds before callback");
                if (success) success(reward);
                if (auto* policy = AdsRemoteConfigData::getInstace())
                    policy->UpdateWhenShowReward();
            });
        });
        return;
    }
    if (!rewardedAd) LoadRewardedAds();
    if (fail) fail(kRewardedNotReady);
}

// Leaves the slot empty without loading again; the next show request does that.
void AdNetworkController::DestroyInterstitialAds() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = nullptr;
}

void AdNetworkController::DestroyRewardedAds() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = nullptr;
}

void AdNetworkController::DestroyAppOpenAds() {
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd = nullptr;
}

bool AdNetworkController::IsAppOpenAdAvailable() {
    return appOpenAd && appOpenAd->CanShowAd() && Clock::Now() < appOpenExpireTime;
}

// Starts no load when nothing can be shown: app-open ads come from LoadAppOpenAds and from the
// reload after a close or a failed show.
void AdNetworkController::ShowAppOpenAds() {
    if (appOpenAd && appOpenAd->CanShowAd()) {
        engine::Debug::Log("Showing app open ad.");
        appOpenAd->Show({});
        return;
    }
    engine::Debug::LogError("App open ad is not ready yet.");
}

}  // namespace Core::Platform::AdsBase::Scripts
