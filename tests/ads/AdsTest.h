#pragma once
// Fixture for the ads policy: the player's records loaded, the platform services over a
// scripted ad network, a clock the test moves, and helpers to load and play ads.
#include <optional>
#include <string>

#include "ads/AdNetworkController.h"
#include "ads/AdsManager.h"
#include "ads/PlatformProxy.h"
#include "economy/storage/AdsRemoteConfigData.h"
#include "economy/storage/StorageTest.h"
#include "support/PlatformServices.h"

class AdsTest : public StorageTest {
  protected:
    using AdKind = Core::Platform::AdsBase::Scripts::AdKind;
    using AdsManager = Core::AdsManager::AdsManager;

    void SetUp() override {
        StorageTest::SetUp();
        SetNowMs(kStart);
        services.emplace();
        records = StartManagers();
        for (int i = 0; i < 10 && !records->IsLoaded(); ++i)
            Frames(1);
        ASSERT_TRUE(records->IsLoaded());
    }
    void TearDown() override {
        engine::Time::timeScale = 1;
        StorageTest::TearDown();
        services.reset();
    }

    /// Moves "now" to `ms` after the fixture's start (10:00 on a March day).
    void SetNowMs(std::int64_t ms) {
        const auto at = Core::Storage::LocalDateTime{2025, 3, 7, 10, 0, 0}.ToTimePoint() +
                        std::chrono::milliseconds(ms);
        Core::Storage::Clock::SetSource([at] { return at; });
    }
    ScriptedAdNetwork& network() { return *services->network; }
    Core::Platform::AdsBase::Scripts::AdNetworkController& adapter() {
        return *Core::Platform::AdsBase::Scripts::AdNetworkController::getInstace();
    }
    Core::Storage::AdsRemoteConfigData& policy() {
        return *Core::Storage::AdsRemoteConfigData::getInstace();
    }
    /// Answers the oldest load of `kind` with an ad and lets the main thread take it.
    std::shared_ptr<ScriptedAd> Loaded(AdKind kind) {
        auto ad = network().Answer(kind);
        Frames(1);
        return ad;
    }
    /// Asks for an interstitial; returns how often the close callback ran by the next frame.
    int RequestInterstitial(int* runs) {
        AdsManager::ShowInterstitialAds([runs] { ++*runs; }, "ads_interstitial_test");
        Frames(1);
        return *runs;
    }
    /// Shows, rewards and closes one rewarded ad; true when the reward callback ran.
    bool WatchRewarded() {
        bool paid = false;
        auto ad = Loaded(AdKind::Rewarded);
        AdsManager::ShowRewardedAds([&paid] { paid = true; }, "ads_rewarded_test");
        if (ad && ad->shown) {
            network().Open(*ad);
            network().Reward(*ad);
            network().Close(*ad);
        }
        Frames(1);
        return paid;
    }

    static constexpr std::int64_t kStart = 0;
    std::optional<PlatformServicesForTest> services;
    Core::Storage::DataManager* records = nullptr;
};
