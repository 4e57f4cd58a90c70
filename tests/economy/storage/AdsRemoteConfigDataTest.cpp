/*
 * Builds the record of ad limits and daily counters from stored text, remote text and the clock,
 * then checks what it holds, what it writes back and when it lets an ad be shown. Each build takes
 * the remote limits first and settles today's counters after that. The tests steer it through the
 * record's file and the replaced clock, which starts at 10:00 on 7 March 2025. Reward and
 * interstitial ads are followed side by side, each with its own delay and time of last view.
 */
#include "economy/storage/AdsRemoteConfigData.h"

#include <cstdint>

#include "economy/storage/StorageTest.h"

using namespace Core::Storage;

namespace {

class AdsRemoteConfigDataTest : public StorageTest {
  protected:
    /// A start of the process: stored record, remote limits, today's counters.
    AdsRemoteConfigData Build(const std::string& remoteText = "") {
        AdsRemoteConfigData record;
        record.InitRemoteData(remoteText);
        record.InitLocalData();
        return record;
    }
    // Turns a local date into milliseconds since the epoch, the unit in which the record keeps its
    // times of last view.
    static std::int64_t Ms(const LocalDateTime& t) {
        using namespace std::chrono;
        return duration_cast<milliseconds>(t.ToTimePoint().time_since_epoch()).count();
    }
};

TEST_F(AdsRemoteConfigDataTest, FirstBuildStoresTheDefaultsWithTodaysDate) {
    const AdsRemoteConfigData record = Build();
    // Day first: this is 7 March, and the new-day test gets 08/03/25 one day later. The other date
    // text puts the month first, as in 3/7/2025, so the two can't be compared with each other.
    EXPECT_EQ(record.rewardDateString, "07/03/25");
    EXPECT_EQ(record.strRewardLastTimeView, "1/1/0001 12:00:00 AM");
    const auto stored = ReadJson("Data_AdsRemoteConfigData.dat");
    EXPECT_EQ(stored["rewardDelayShowTime"], 300000);
    EXPECT_EQ(stored["rewardDateString"], "07/03/25");
}

TEST_F(AdsRemoteConfigDataTest, RemoteTextChangesOnlyTheLimitsItHolds) {
    WriteFile(
        "Data_AdsRemoteConfigData.dat",
        R"({"rewardMaxShowPerDay":3,"rewardShowPerDayCounter":2,"rewardDateString":"07/03/25",)"
        R"("rewardLastTimeView":1234})");
    // The remote text tries to set a counter to 0 along with a limit. Only the limit may pass, or
    // a fetch would give the player the day's ads again.
    const AdsRemoteConfigData record =
        Build(R"({"rewardDelayShowTime":60000,"rewardShowPerDayCounter":0})");
    EXPECT_EQ(record.rewardDelayShowTime, 60000);
    EXPECT_EQ(record.rewardMaxShowPerDay, 3);  // stored value kept
    // In neither the stored nor the remote text, so the built-in default stays.
    EXPECT_EQ(record.interstitialDelayShowTime, 180000);
    EXPECT_EQ(record.rewardShowPerDayCounter, 2);  // counters are not remote settings
    EXPECT_EQ(record.rewardLastTimeView, 1234);
    // The merged limits are written back, so they also hold at a start without remote text.
    EXPECT_EQ(ReadJson("Data_AdsRemoteConfigData.dat")["rewardDelayShowTime"], 60000);
}

TEST_F(AdsRemoteConfigDataTest, StoredTimeNoClockReachesKeepsItsDefaultAndIsNamed) {
    // Subtracted from now by the checks, a time at the end of the range would overflow there.
    WriteFile("Data_AdsRemoteConfigData.dat",
              R"({"rewardDateString":"07/03/25","rewardLastTimeView":-9223372036854775808,)"
              R"("interstitialLastTimeView":1e300,"rewardShowPerDayCounter":1})");
    // One time is the lowest 64-bit integer, the other is too large for any 64-bit integer. Both
    // fall back to 0, while the valid counter next to them is still read.
    AdsRemoteConfigData record = Build();
    EXPECT_EQ(record.rewardLastTimeView, 0);
    EXPECT_EQ(record.interstitialLastTimeView, 0);
    EXPECT_EQ(record.rewardShowPerDayCounter, 1);
    // With a last view at 0, the delay passed long ago, so a damaged time does not block ads.
    EXPECT_TRUE(record.CheckValidToShowReward());
    EXPECT_TRUE(record.CheckValidToShowInterstitial());
    EXPECT_EQ(LogsContaining("Data_AdsRemoteConfigData.dat: values of the wrong type in "
                             "rewardLastTimeView, interstitialLastTimeView"),
              1);
}

TEST_F(AdsRemoteConfigDataTest, CountersStartAgainOnANewDayOnly) {
    WriteFile(
        "Data_AdsRemoteConfigData.dat",
        R"({"rewardShowPerDayCounter":5,"interstitialShowPerCounter":2,)"
        R"("rewardDateString":"07/03/25","rewardLastTimeView":99,"interstitialLastTimeView":98})");
    EXPECT_EQ(Build().rewardShowPerDayCounter, 5);

    // One second past midnight and only about 14 hours after the start: the change of date resets
    // the counters, not the passing of 24 hours.
    SetNow({2025, 3, 8, 0, 0, 1});
    const AdsRemoteConfigData next = Build();
    EXPECT_EQ(next.rewardShowPerDayCounter, 0);
    EXPECT_EQ(next.interstitialShowPerCounter, 0);
    EXPECT_EQ(next.rewardLastTimeView, 0);
    EXPECT_EQ(next.interstitialLastTimeView, 0);
    EXPECT_EQ(next.rewardDateString, "08/03/25");
}

TEST_F(AdsRemoteConfigDataTest, IntervalsAndTheDailyCap) {
    AdsRemoteConfigData record = Build();
    const LocalDateTime shown{2025, 3, 7, 10, 0, 0};
    record.UpdateWhenShowReward();
    record.UpdateWhenShowInterstitial();
    EXPECT_EQ(record.strRewardLastTimeView, "3/7/2025 10:00:00 AM");
    EXPECT_EQ(ReadJson("Data_AdsRemoteConfigData.dat")["rewardShowPerDayCounter"], 1);

    struct Case {
        std::int64_t afterMs;
        bool reward, interstitial;
    };
    // The delays are 300000 ms for rewards and 180000 for interstitials. At 120000 both still
    // wait, at 180001 only the interstitial is ready, and at 300001 both are.
    for (const Case c :
         {Case{120000, false, false}, Case{180001, false, true}, Case{300001, true, true}}) {
        const auto at = shown.ToTimePoint() + std::chrono::milliseconds(c.afterMs);
        // The time is captured by value because the source stays installed after this turn of the
        // loop, when the variable is gone.
        Clock::SetSource([at] { return at; });
        EXPECT_EQ(record.CheckValidToShowReward(), c.reward) << c.afterMs;
        EXPECT_EQ(record.CheckValidToShowInterstitial(), c.interstitial) << c.afterMs;
    }
    // The clock still stands at 300001 ms after the showing, so the delay is over and only the
    // daily cap can refuse.
    record.rewardShowPerDayCounter = record.rewardMaxShowPerDay;
    EXPECT_FALSE(record.CheckValidToShowReward());
    // Asking whether an ad may be shown must not move the time of the last one.
    EXPECT_EQ(record.rewardLastTimeView, Ms(shown));
}

}  // namespace
