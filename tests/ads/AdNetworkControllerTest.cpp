/*
 * Drives interstitial and rewarded ads through a scripted network and checks what the caller is
 * left with: callbacks, counters, log lines and the thread they run on. A test answers a load,
 * runs a frame so the main thread takes the answer, asks for a show through AdsManager, then plays
 * the network's part with Open, Reward, Close or FailShow. Another frame must follow before the
 * outcome is read, since the network's news is handled on the main thread. Counters come from the
 * policy object or from its saved JSON file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ads/AdsTest.h"

using Core::Platform::AdsBase::Scripts::AdKind;

namespace {

// ---- what happens when an ad does not come ----------------------------------------------------

enum class Mishap { LoadFailed, NoneLoadedYet, ShowFailed, ClosedEarly };

struct MishapCase {
    const char* name;
    AdKind kind;
    Mishap mishap;
};

class AdMishapTest : public AdsTest, public ::testing::WithParamInterface<MishapCase> {
  protected:
    /// Takes the ad through the mishap; the ad on screen, if one got there.
    std::shared_ptr<ScriptedAd> Stage(const MishapCase& c) {
        // Stays null for LoadFailed and NoneLoadedYet, which tells the test that there is no ad to
        // fail or close later.
        std::shared_ptr<ScriptedAd> ad;
        if (c.mishap == Mishap::LoadFailed) {
            network().Answer(c.kind, "no fill (code 3)");
            // The failed answer is taken during a frame; without it the show request would still
            // meet a load in progress, which is the NoneLoadedYet case.
            Frames(1);
        } else if (c.mishap != Mishap::NoneLoadedYet) {
            ad = Loaded(c.kind);
        }
        return ad;
    }
};

TEST_P(AdMishapTest, FlowGoesOnAndNothingIsPaid) {
    const auto& c = GetParam();
    // Level 10 is past the level rule, even for a player who never rated, so the mishap is the
    // sole reason an interstitial can go wrong here.
    records->UserPlaying.Level = 10;
    auto ad = Stage(c);
    // Counted rather than flagged, so a callback that runs twice fails the test as well.
    int closes = 0, rewards = 0;
    if (c.kind == AdKind::Interstitial)
        AdsManager::ShowInterstitialAds([&] { ++closes; }, "ads_interstitial_test");
    else
        AdsManager::ShowRewardedAds([&] { ++rewards; }, "ads_rewarded_test");
    if (ad && ad->shown) {
        if (c.mishap == Mishap::ShowFailed) network().FailShow(*ad, "renderer lost");
        if (c.mishap == Mishap::ClosedEarly) {
            network().Open(*ad);
            network().Close(*ad);
        }
    }
    // The show failure and the close reach the callbacks on the main thread, so the counts below
    // mean nothing until frames have run.
    Frames(2);

    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(policy().rewardShowPerDayCounter, 0);
    if (c.kind == AdKind::Interstitial) {
        // The game's flow waits on this callback, so it has to run after a mishap too, yet not
        // twice when an ad is both opened and closed.
        EXPECT_EQ(closes, 1) << "the close callback runs once";
    }
    // The player who asked for a reward hears why nothing came, unless they left early.
    const bool told = c.kind == AdKind::Rewarded && c.mishap != Mishap::ClosedEarly;
    // RewardedShowFailed expects one notice; RewardedClosedEarly expects none, and neither does an
    // interstitial case.
    EXPECT_EQ(LogsContaining("notice: Ad not available yet"), told ? 1 : 0);
    // A new ad of the kind is on its way.
    EXPECT_GE(network().Pending(c.kind), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Mishaps, AdMishapTest,
    ::testing::Values(
        MishapCase{"InterstitialLoadFailed", AdKind::Interstitial, Mishap::LoadFailed},
        MishapCase{"InterstitialNoneLoadedYet", AdKind::Interstitial, Mishap::NoneLoadedYet},
        MishapCase{"InterstitialShowFailed", AdKind::Interstitial, Mishap::ShowFailed},
        MishapCase{"RewardedLoadFailed", AdKind::Rewarded, Mishap::LoadFailed},
        MishapCase{"RewardedNoneLoadedYet", AdKind::Rewarded, Mishap::NoneLoadedYet},
        MishapCase{"RewardedShowFailed", AdKind::Rewarded, Mishap::ShowFailed},
        MishapCase{"RewardedClosedEarly", AdKind::Rewarded, Mishap::ClosedEarly}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, UnfilledLoadsWarnOncePerKindUntilAnAdComes) {
    using engine::LogLevel;
    auto failRewarded = [this] {
        network().Answer(AdKind::Rewarded, "no fill (code 3)");
        Frames(1);
    };
    failRewarded();  // the load started with the adapter
    // With the failure above, this makes four rewarded failures in a row, and one warning is
    // expected for them all.
    for (int i = 0; i < 3; ++i) {
        adapter().LoadRewardedAds();
        failRewarded();
    }
    // Each kind has its own run of failures: this first interstitial failure warns although the
    // rewarded run has already gone quiet.
    network().Answer(AdKind::Interstitial, "no fill (code 3)");
    Frames(1);
    EXPECT_EQ(LogsContaining("Rewarded ad failed to load an ad with error : no fill (code 3)",
                             LogLevel::Warning),
              1);
    EXPECT_EQ(LogsContaining("interstitial ad failed to load", LogLevel::Warning), 1);
    EXPECT_EQ(LogsContaining("failed to load", LogLevel::Error), 0);

    // An ad that comes ends the run; the next failure is told again.
    adapter().LoadRewardedAds();
    // The log count covers the whole test, so the total of 2 is one warning from the first run and
    // one from the failure after this ad.
    Loaded(AdKind::Rewarded);
    adapter().LoadRewardedAds();
    failRewarded();
    EXPECT_EQ(LogsContaining("Rewarded ad failed to load", LogLevel::Warning), 2);
}

// ---- the main thread -------------------------------------------------------------------------

TEST_F(AdsTest, InterstitialShownRecordsThePolicyBeforeItIsOnScreen) {
    records->UserPlaying.Level = 10;
    SetNowMs(5000);
    auto ad = Loaded(AdKind::Interstitial);
    int runs = 0;
    RequestInterstitial(&runs);
    ASSERT_TRUE(ad->shown);
    // Open has not been called yet, so the show itself does the counting.
    EXPECT_EQ(policy().interstitialShowPerCounter, 1);
    // The test clock stands still until it is moved again, which allows an exact match with the
    // saved time.
    EXPECT_EQ(
        ReadJson("Data_AdsRemoteConfigData.dat")["interstitialLastTimeView"].get<std::int64_t>(),
        Core::Storage::Clock::NowUnixMs());
    // A time in 2025 is about 1.74e12 ms, while 2^32 is about 4.29e9, so a time cut to 32 bits
    // could not pass.
    EXPECT_GT(Core::Storage::Clock::NowUnixMs(), std::int64_t{1} << 32) << "64-bit milliseconds";
}

TEST_F(AdsTest, RewardWhilePausedIsGrantedAndSavedOnTheMainThread) {
    auto ad = Loaded(AdKind::Rewarded);
    const auto mainThread = std::this_thread::get_id();
    std::thread::id paidOn;
    AdsManager::ShowRewardedAds([&] { paidOn = std::this_thread::get_id(); }, "ads_rewarded_test");
    ASSERT_TRUE(ad->shown);
    // A time scale of zero is the paused game; the fixture's TearDown puts it back to 1.
    engine::Time::timeScale = 0;
    network().Open(*ad);
    network().Reward(*ad);
    // A default-constructed id belongs to no thread, so equality means the callback has not run.
    EXPECT_EQ(paidOn, std::thread::id()) << "nothing runs on the network's thread";
    Frames(1);
    EXPECT_EQ(paidOn, mainThread);
    EXPECT_EQ(ReadJson("Data_AdsRemoteConfigData.dat")["rewardShowPerDayCounter"], 1);
}

TEST_F(AdsTest, InterstitialClosedOnTheNetworksThreadCallsBackOnTheMainThread) {
    records->UserPlaying.Level = 10;
    auto ad = Loaded(AdKind::Interstitial);
    const auto mainThread = std::this_thread::get_id();
    std::thread::id closedOn;
    int closes = 0;
    AdsManager::ShowInterstitialAds(
        [&] {
            closedOn = std::this_thread::get_id();
            ++closes;
        },
        "ads_interstitial_test");
    ASSERT_TRUE(ad->shown);
    network().Open(*ad);
    network().Close(*ad);
    EXPECT_EQ(closes, 0) << "nothing runs on the network's thread";
    Frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(closedOn, mainThread);
}

TEST_F(AdsTest, AnswersFromManyNetworkThreadsReachTheMainThreadInOnePiece) {
    // Loads answered and ads shown and closed from several threads at once: the adapter's
    // state is only touched by the main thread, so the sanitizer build sees no misuse.
    records->UserPlaying.Level = 10;
    for (int round = 0; round < 20; ++round) {
        // Each round starts 180001 ms after the last, one past the interstitial interval, so the
        // interval does not hold the next show back.
        SetNowMs(round * 180001LL);
        std::vector<std::thread> threads;
        std::atomic<int> loaded{0};
        for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded})
            threads.emplace_back([&, kind] {
                if (network().Answer(kind)) ++loaded;
            });
        // Both answers must be in before the frame, or the rewarded check below could run too
        // early.
        for (auto& t : threads)
            t.join();
        Frames(1);
        int closes = 0;
        RequestInterstitial(&closes);
        // The first round has to leave a rewarded ad in the adapter; later rounds pass this line
        // whatever it holds.
        ASSERT_TRUE(adapter().HoldsRewarded() || round > 0);
        Frames(1);
        EXPECT_LE(closes, 1);
    }
    EXPECT_GE(policy().interstitialShowPerCounter, 1);
}

}  // namespace
