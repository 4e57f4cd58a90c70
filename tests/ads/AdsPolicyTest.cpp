/*
 * Checks the rules that decide whether an ad may be shown: level and rating, the time between ads,
 * rewards per day and taps per day, along with limits that arrive from the remote configuration
 * after start-up. Tests set the records, the clock and the remote values, and load an ad before
 * asking for it, so that a refusal comes from the rule and not from a missing ad. The outcome is
 * read from the ad's shown flag, the callbacks and the saved policy file.
 */
#include <gtest/gtest.h>

#include "ads/AdsClickedTodayUtils.h"
#include "ads/AdsTest.h"
#include "ads/AnalyticsController.h"
#include "ads/IAnalyticsController.h"

using Core::AdsManager::AdsClickedTodayUtils;
using Core::Platform::AdsBase::Scripts::AdKind;
using Core::Platform::IPlatformBase::PlatformProxy;

namespace {

// ---- the level rule --------------------------------------------------------------------------

struct LevelRuleCase {
    const char* name;
    int level;
    int rating;  ///< -1: never rated
    bool shown;
};

class LevelRuleTest : public AdsTest, public ::testing::WithParamInterface<LevelRuleCase> {};

TEST_P(LevelRuleTest, InterstitialFollowsTheLevelAndTheRating) {
    const auto& c = GetParam();
    records->UserPlaying.Level = c.level;
    records->Common.StarPlayerRateThisGame = c.rating;
    // Loaded even where no show is expected; without an ad the request would fail for another
    // reason and the case would prove nothing.
    auto ad = Loaded(AdKind::Interstitial);
    int runs = 0;
    RequestInterstitial(&runs);
    EXPECT_EQ(ad->shown, c.shown);
    // Shown: the flow goes on when the ad closes; not shown: at once. Either way exactly once.
    if (c.shown) {
        EXPECT_EQ(runs, 0);
        network().Close(*ad);
        Frames(1);
    }
    EXPECT_EQ(runs, 1);
}

// At level 5 the rating decides: 0 or 2 lets the ad through, while 5 or no rating holds it back.
// At level 4 a rating of 2 does not help, and at level 6 no rating is needed.
INSTANTIATE_TEST_SUITE_P(Levels, LevelRuleTest,
                         ::testing::Values(LevelRuleCase{"BeforeTheStartLevel", 4, 2, false},
                                           LevelRuleCase{"StartLevelNeverRated", 5, -1, false},
                                           LevelRuleCase{"StartLevelRatedFive", 5, 5, false},
                                           LevelRuleCase{"StartLevelRatedTwo", 5, 2, true},
                                           LevelRuleCase{"StartLevelRatedZero", 5, 0, true},
                                           LevelRuleCase{"PastTheStartLevelUnrated", 6, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- intervals -------------------------------------------------------------------------------

struct IntervalCase {
    const char* name;
    AdKind kind;
    // Counted from the fixture's start, which is also when the first ad plays, because the clock
    // has not moved by then.
    std::int64_t laterMs;
    bool second;
};

class IntervalTest : public AdsTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTest, SecondAdWaitsForTheInterval) {
    const auto& c = GetParam();
    records->UserPlaying.Level = 10;
    if (c.kind == AdKind::Interstitial) {
        auto first = Loaded(AdKind::Interstitial);
        int runs = 0;
        RequestInterstitial(&runs);
        ASSERT_TRUE(first->shown);
        network().Open(*first);
        network().Close(*first);
        // Lets the main thread handle the close, so the first callback has run before the second
        // request.
        Frames(1);
        auto second = Loaded(AdKind::Interstitial);
        SetNowMs(c.laterMs);
        RequestInterstitial(&runs);
        EXPECT_EQ(second->shown, c.second);
        if (c.second) {
            network().Close(*second);
            Frames(1);
        }
        // One run per request: a second ad that is held back still calls back at once, so the
        // total is 2 in both outcomes.
        EXPECT_EQ(runs, 2);
    } else {
        ASSERT_TRUE(WatchRewarded());
        SetNowMs(c.laterMs);
        EXPECT_EQ(WatchRewarded(), c.second);
    }
}

// The interval has to be exceeded, not just reached: 180000 ms after an interstitial is still too
// early, 180001 ms is enough. For rewarded ads 300001 ms is enough.
INSTANTIATE_TEST_SUITE_P(
    Intervals, IntervalTest,
    ::testing::Values(
        IntervalCase{"InterstitialTwoMinutesLater", AdKind::Interstitial, 120000, false},
        IntervalCase{"InterstitialExactlyThreeMinutesLater", AdKind::Interstitial, 180000, false},
        IntervalCase{"InterstitialThreeMinutesAndOneMsLater", AdKind::Interstitial, 180001, true},
        IntervalCase{"RewardedFourMinutesLater", AdKind::Rewarded, 240000, false},
        IntervalCase{"RewardedFiveMinutesAndOneMsLater", AdKind::Rewarded, 300001, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- daily caps ------------------------------------------------------------------------------

TEST_F(AdsTest, FiveRewardsCapTheDayUntilAStartOnALaterDay) {
    for (int i = 0; i < 5; ++i) {
        // Rewards are 300001 ms apart, one past the rewarded interval, so the fifth falls 1200004
        // ms after the start, about twenty minutes in and on the same day.
        SetNowMs(i * 300001LL);
        ASSERT_TRUE(WatchRewarded()) << "reward " << i;
    }
    // 1800006 ms is more than one interval after the fifth reward, so the refusal below can come
    // from the daily cap alone.
    SetNowMs(6 * 300001LL);
    Loaded(AdKind::Rewarded);
    EXPECT_FALSE(AdsManager::CheckAdsRewardAvailable());
    EXPECT_EQ(ReadJson("Data_AdsRemoteConfigData.dat")["rewardShowPerDayCounter"], 5);

    // The same day's next start keeps the cap; a start on the next day lifts it.
    services.emplace();
    // The rebuilt services bring a new scripted network, so an ad has to be loaded again before
    // availability says anything about the cap.
    Loaded(AdKind::Rewarded);
    EXPECT_FALSE(AdsManager::CheckAdsRewardAvailable());
    // A full day after the start is 10:00 on 8 March; the clock moves before the services are
    // rebuilt because the new day is noticed at start.
    SetNowMs(24LL * 3600 * 1000);
    services.emplace();
    Loaded(AdKind::Rewarded);
    EXPECT_TRUE(AdsManager::CheckAdsRewardAvailable());
    EXPECT_EQ(policy().rewardShowPerDayCounter, 0);
    // Day first, then month: the fixture starts on 7 March 2025, so this is the day after.
    EXPECT_EQ(policy().rewardDateString, "08/03/25");
}

// ---- click caps ------------------------------------------------------------------------------

class FixedRemote : public Core::Platform::IPlatformBase::IAnalyticsController {
  public:
    void TrackCustomEvent(const std::string&) override {}
    int GetConfigIntValue(const std::string& name, int d) override {
        // A negative maxClicks hands back the caller's own default, as if the remote configuration
        // had no such key.
        return name == AdsClickedTodayUtils::ConfigMaxInterstitialClickedPerDay && maxClicks >= 0
                   ? maxClicks
                   : d;
    }
    std::string GetConfigStringValue(const std::string& name, const std::string& d) override {
        return name == Core::Storage::AdsRemoteConfigData::RemoteKey ? limits : d;
    }
    bool CheckFetchComplete() override { return true; }
    void CheckDependenciesAsync(std::function<void(bool)> done) override { done(false); }

    int maxClicks = -1;
    std::string limits;
};

struct ClickCase {
    const char* name;
    int remoteMax;  ///< -1: the remote configuration gives none
    int clicks;
    bool another;
};

class ClickCapTest : public AdsTest, public ::testing::WithParamInterface<ClickCase> {
  protected:
    FixedRemote remote;
};

TEST_P(ClickCapTest, TapsOnInterstitialsStopFurtherOnes) {
    const auto& c = GetParam();
    remote.maxClicks = c.remoteMax;
    PlatformProxy::getInstance()->SetAnalyticsController(&remote);
    // Dropped after the controller is in place, so that the next instance is made with this case's
    // remote cap within reach.
    AdsClickedTodayUtils::ResetInstance();
    records->UserPlaying.Level = 10;
    int runs = 0;
    for (int i = 0; i < c.clicks; ++i) {
        // Steps of 180001 ms keep the interstitial interval out of the way, which leaves the tap
        // cap as the rule under test.
        SetNowMs(i * 180001LL);
        auto ad = Loaded(AdKind::Interstitial);
        RequestInterstitial(&runs);
        // The taps made so far are below the cap in each case, so a refusal here would mean the
        // cap came too soon.
        ASSERT_TRUE(ad->shown) << "ad " << i;
        network().Open(*ad);
        network().Click(*ad);
        network().Close(*ad);
        Frames(1);
    }
    // For two taps this is 360002 ms, again one past the interval since the last ad, so a refusal
    // is due to the taps.
    SetNowMs(c.clicks * 180001LL);
    auto next = Loaded(AdKind::Interstitial);
    RequestInterstitial(&runs);
    EXPECT_EQ(next->shown, c.another);
    EXPECT_EQ(AdsClickedTodayUtils::getInstance()->interstitialClickedToday, c.clicks);
}

// Without a remote value the cap is 2: one tap leaves room and two do not. A remote cap of 3 still
// allows an ad after two taps, and a cap of 1 stops them after one.
INSTANTIATE_TEST_SUITE_P(Clicks, ClickCapTest,
                         ::testing::Values(ClickCase{"OneTapLeavesRoom", -1, 1, true},
                                           ClickCase{"TwoTapsUseTheDefaultCap", -1, 2, false},
                                           ClickCase{"RemoteCapOfThreeAllowsAThird", 3, 2, true},
                                           ClickCase{"RemoteCapOfOneStopsAfterOne", 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ActivationAfterStartUpAppliesTheRemoteLimitsAndCapsAgain) {
    FixedRemote late;
    PlatformProxy::getInstance()->SetAnalyticsController(&late);
    // Read before the remote values are set, so the instance already exists with the default cap
    // and the later 4 shows that it was brought up to date.
    ASSERT_EQ(AdsClickedTodayUtils::getInstance()->maxInterstitialClickedAllowPerDay, 2);
    late.limits = R"({"rewardDelayShowTime": 60000})";
    late.maxClicks = 4;
    // Announces a fetch that activated new values; the frame after it gives the main thread its
    // turn to apply them.
    Core::Platform::AdsBase::Scripts::AnalyticsController::CallBackFetchComplete.Invoke(true);
    Frames(1);
    EXPECT_EQ(policy().rewardDelayShowTime, 60000);
    // The remote text named a single limit, so this one and the interstitial delay must keep their
    // values.
    EXPECT_EQ(policy().rewardMaxShowPerDay, 5);
    EXPECT_EQ(policy().interstitialDelayShowTime, 180000);
    EXPECT_EQ(AdsClickedTodayUtils::getInstance()->maxInterstitialClickedAllowPerDay, 4);
    EXPECT_EQ(ReadJson("Data_AdsRemoteConfigData.dat")["rewardDelayShowTime"], 60000);
}

}  // namespace
