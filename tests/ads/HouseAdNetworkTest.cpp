/*
 * Drives the house ad network through the ads manager, from loading to the reward. The network
 * answers on its own thread while the game advances by stepped frames, so the tests alternate
 * yielding and stepping until an answer has arrived. The fill value decides whether ads load at
 * all: 1.0 gives a rewarded ad that can be shown, 0.0 leaves both kinds empty.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ads/AdsTest.h"
#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdScreen.h"
#include "engine/GameObject.h"

using Core::Platform::AdsBase::Scripts::AdKind;
using Core::Platform::AdsBase::Scripts::AdNetworkSettings;
using Core::Platform::AdsBase::Scripts::HouseAdNetwork;
using Core::Platform::AdsBase::Scripts::HouseAdScreen;

namespace {

class HouseAdTest : public AdsTest {
  protected:
    // Zero latency and zero failure rate leave fill as the one value that changes the outcome.
    void UseHouseNetwork(double fill) {
        AdNetworkSettings s;
        s.appId = "app";
        s.interstitialUnitId = "inter";
        s.rewardedUnitId = "reward";
        s.latencyMs = 0;
        s.failureRate = 0;
        s.fill = fill;
        s.interstitialSeconds = 2;
        s.rewardedSeconds = 3;
        StartupFlow::BuildAdNetwork(std::make_shared<HouseAdNetwork>(s));
    }
    /// Steps frames until the network's thread has answered what it was asked (no clock is read).
    void UntilAnswered() {
        // The loop is bounded so that a thread that never answers ends in the failed assertion
        // below instead of a hang.
        for (int i = 0; i < 100000 && adapter().LoadsInFlight() > 0; ++i) {
            std::this_thread::yield();
            Frames(1);
        }
        ASSERT_EQ(adapter().LoadsInFlight(), 0);
    }
};

TEST_F(HouseAdTest, RewardedHouseAdPaysOnlyWhenItsCountdownEnds) {
    UseHouseNetwork(1.0);
    UntilAnswered();
    ASSERT_TRUE(adapter().HoldsRewarded());
    bool paid = false;
    AdsManager::ShowRewardedAds([&] { paid = true; }, "ads_rewarded_test");
    ASSERT_NE(HouseAdScreen::Current, nullptr);
    HouseAdScreen* screen = HouseAdScreen::Current;
    EXPECT_FALSE(screen->closable());
    Frames(60);  // one second of three
    EXPECT_FALSE(paid);
    engine::GameObject* close = screen->gameObject()->Find("BtnClose");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());
    // Together with the 60 frames above this makes 210, past the 180 that three seconds take. The
    // loop below then allows for the reward arriving a little later.
    Frames(150);
    for (int i = 0; i < 100000 && !paid; ++i) {
        std::this_thread::yield();
        Frames(1);
    }
    EXPECT_TRUE(paid);
    EXPECT_TRUE(close->activeSelf());
    screen->Close();
    // The screen is checked one frame after Close, not right after the call.
    Frames(1);
    EXPECT_EQ(HouseAdScreen::Current, nullptr);
}

TEST_F(HouseAdTest, EmptyNetworkLeavesNothingLoaded) {
    UseHouseNetwork(0.0);
    UntilAnswered();
    EXPECT_FALSE(adapter().HoldsRewarded());
    EXPECT_FALSE(adapter().HoldsInterstitial());
    // Both kinds were asked for, so at least one message for each is expected.
    EXPECT_GE(LogsContaining("no fill"), 2);
}

}  // namespace
