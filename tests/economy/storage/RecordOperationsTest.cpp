/*
 * Checks the rules that the records apply to their own fields when the game changes them: limits
 * on hearts and wallets, totals and streaks of played levels, and the daily reward and spinner
 * cycles. Each test builds a record in memory, calls its operations and compares the fields, with
 * no file written by the test. Some changes are also announced through static events that belong
 * to no single record. A test therefore subscribes before the call and unsubscribes by token
 * afterwards, since its handler refers to local variables.
 */
#include <functional>
#include <string>
#include <vector>

#include "economy/storage/DailyReward.h"
#include "economy/storage/Spinner.h"
#include "economy/storage/StorageTest.h"
#include "economy/storage/User.h"
#include "economy/storage/UserInventory.h"
#include "economy/storage/UserPlaying.h"

using namespace Core::Storage;

namespace {

class RecordOperationsTest : public StorageTest {};

// One operation on an inventory that starts with the given hearts. The last three fields tell the
// hearts left, how often OnHeartsFull fired, and whether the countdown start moved to the current
// time.
struct HeartCase {
    const char* name;
    int start;
    std::function<void(UserInventory&)> op;
    int hearts;
    int fullNotices;
    bool countdownRestarted;
};

class HeartTest : public RecordOperationsTest, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(HeartTest, KeepsHeartsWithinZeroAndMax) {
    const HeartCase& c = GetParam();
    UserInventory inventory;
    inventory.HeartCounter = c.start;
    // An old time that no operation would write, so an untouched countdown can be told from a
    // restarted one.
    inventory.TimeStartCountdownHeart = "1/1/2025 8:00:00 AM";
    int notices = 0;
    const auto token = UserInventory::OnHeartsFull.Subscribe([&] { ++notices; });
    // Fixing the clock gives a restarted countdown an exact text. Noon is written as 12:00:00 PM.
    SetNow({2025, 3, 7, 12, 0, 0});
    c.op(inventory);
    UserInventory::OnHeartsFull.Unsubscribe(token);

    EXPECT_EQ(inventory.HeartCounter, c.hearts);
    EXPECT_EQ(notices, c.fullNotices);
    EXPECT_EQ(inventory.TimeStartCountdownHeart,
              c.countdownRestarted ? "3/7/2025 12:00:00 PM" : "1/1/2025 8:00:00 AM");
}

// Hearts stay between 0 and 5: 4 + 3 gives 5, not 7, with one notice. Spending the first heart
// from full starts the countdown. Going from 3 to 2 leaves the start alone, because moving it
// would throw away the time already waited. Spending at 0 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Operations, HeartTest,
    ::testing::Values(
        HeartCase{"AddThreeAtFour", 4, [](UserInventory& i) { i.AddHeart(3); }, 5, 1, false},
        HeartCase{"AddOneAtThree", 3, [](UserInventory& i) { i.AddHeart(1); }, 4, 0, false},
        HeartCase{"SetAboveMax", 2, [](UserInventory& i) { i.SetHeart(9); }, 5, 1, false},
        HeartCase{"SetBelowMax", 5, [](UserInventory& i) { i.SetHeart(2); }, 2, 0, false},
        HeartCase{"SpendFromFull", 5, [](UserInventory& i) { i.SpendHeart(); }, 4, 0, true},
        HeartCase{"SpendFromThree", 3, [](UserInventory& i) { i.SpendHeart(); }, 2, 0, false},
        HeartCase{"SpendAtZero", 0, [](UserInventory& i) { i.SpendHeart(); }, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The four amounts are the state after the operation, so each row also shows which wallets it must
// leave alone.
struct WalletCase {
    const char* name;
    std::function<void(User&)> op;
    double coins, coinsWeek, gems, gemsWeek;
};

class WalletTest : public RecordOperationsTest, public ::testing::WithParamInterface<WalletCase> {};

TEST_P(WalletTest, NeverGoesBelowZero) {
    const WalletCase& c = GetParam();
    User user;  // 1000 coins of the default tuning, 0 gems
    // Ten gems in both wallets make it visible when a spend empties them or when only the weekly
    // one is cleared.
    user.Gems = user.GemsWeek = 10;
    c.op(user);
    EXPECT_DOUBLE_EQ(user.Coins, c.coins);
    EXPECT_DOUBLE_EQ(user.CoinsWeek, c.coinsWeek);
    EXPECT_DOUBLE_EQ(user.Gems, c.gems);
    EXPECT_DOUBLE_EQ(user.GemsWeek, c.gemsWeek);
}

// Update changes the total and the weekly amount, each stopping at zero: 1000 - 1500 gives 0 in
// both. Set changes the total only, so CoinsWeek stays 1000 after SetCoins(-5). ResetWeekWallet
// clears the weekly amounts and keeps the totals.
INSTANTIATE_TEST_SUITE_P(
    Operations, WalletTest,
    ::testing::Values(WalletCase{"Earn", [](User& u) { u.UpdateCoins(200); }, 1200, 1200, 10, 10},
                      WalletCase{"Overspend", [](User& u) { u.UpdateCoins(-1500); }, 0, 0, 10, 10},
                      WalletCase{"SetNegative", [](User& u) { u.SetCoins(-5); }, 0, 1000, 10, 10},
                      WalletCase{"SetGemsNegative", [](User& u) { u.SetGems(-3); }, 1000, 1000, 0,
                                 10},
                      WalletCase{"SpendGems", [](User& u) { u.UpdateGems(-15); }, 1000, 1000, 0, 0},
                      WalletCase{"NewWeek", [](User& u) { u.ResetWeekWallet(); }, 1000, 0, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeps the order of the list, so a test can see an entry move as well as change.
std::vector<int> LevelsOf(const UserPlaying& p) {
    std::vector<int> levels;
    for (const UserLevel& l : p.UserLevels)
        levels.push_back(l.Level);
    return levels;
}

TEST_F(RecordOperationsTest, SetUserLevelReplacesAndMovesTheEntry) {
    UserPlaying playing;
    playing.SetUserLevel({1, 3, 100});
    playing.SetUserLevel({2, 2, 50});
    playing.SetUserLevel({3, 1, 30});
    // No score is negative, so -1 left here would mean that the event never fired.
    double reported = -1;
    const auto token = UserPlaying::OnTotalScoreChanged.Subscribe([&](double s) { reported = s; });
    playing.SetUserLevel({1, 1, 20});  // a lower result replaces a higher one
    UserPlaying::OnTotalScoreChanged.Unsubscribe(token);

    // The replaced entry moves to the end instead of staying first or appearing twice. Totals drop
    // the old result before adding the new one: score 180 - 100 + 20 = 100, stars 6 - 3 + 1 = 4.
    EXPECT_EQ(LevelsOf(playing), (std::vector<int>{2, 3, 1}));
    EXPECT_DOUBLE_EQ(playing.TotalScore, 100.0);
    EXPECT_EQ(playing.TotalStar, 4);
    EXPECT_DOUBLE_EQ(reported, 100.0);
    EXPECT_EQ(playing.GetUserLevel(1), (UserLevel{1, 1, 20}));
    // A level never played gives a default entry, so callers need no check before asking.
    EXPECT_EQ(playing.GetUserLevel(9), (UserLevel{}));
}

struct WinCase {
    const char* name;
    bool newLevel;
    int level, bestLevel, winStreak, bestWinStreak, progress;
    // The levels announced by OnLevelPassed, in order. Empty means that the event must not fire.
    std::vector<double> reported;
};

class WinGameTest : public RecordOperationsTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinGameTest, CountsEveryWinAndAdvancesOnlyOnNewLevels) {
    const WinCase& c = GetParam();
    UserPlaying playing;
    // Level and BestLevel start equal, as do the two streaks, so a win on a new level has to raise
    // both of each pair.
    playing.Level = playing.BestLevel = 4;
    playing.GamePlayed = 6;
    playing.GameWon = 3;
    playing.WinStreak = playing.BestWinStreak = 2;
    std::vector<double> reported;
    const auto token =
        UserPlaying::OnLevelPassed.Subscribe([&](double l) { reported.push_back(l); });
    playing.WinGame(c.newLevel);
    UserPlaying::OnLevelPassed.Unsubscribe(token);

    EXPECT_EQ(playing.GamePlayed, 7);
    EXPECT_EQ(playing.GameWon, 4);
    EXPECT_EQ(playing.Level, c.level);
    EXPECT_EQ(playing.BestLevel, c.bestLevel);
    EXPECT_EQ(playing.WinStreak, c.winStreak);
    EXPECT_EQ(playing.BestWinStreak, c.bestWinStreak);
    EXPECT_EQ(playing.RewardWinStreakProgress, c.progress);
    EXPECT_EQ(reported, c.reported);
}

// Both rows count the game and the win. Only the new level moves Level from 4 to 5, the streak
// from 2 to 3 and the reward progress from 0 to 1. The event carries 4, the level just passed, not
// the 5 that comes next.
INSTANTIATE_TEST_SUITE_P(Wins, WinGameTest,
                         ::testing::Values(WinCase{"Replay", false, 4, 4, 2, 2, 0, {}},
                                           WinCase{"NewLevel", true, 5, 5, 3, 3, 1, {4.0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordOperationsTest, LossAtANewLevelEndsTheStreak) {
    UserPlaying playing;
    playing.WinStreak = 3;
    // Losing a replay counts as a game played but leaves the streak at 3. Only a loss on a new
    // level ends it.
    playing.LoseGame(false);
    EXPECT_EQ(playing.WinStreak, 3);
    playing.LoseGame(true);
    EXPECT_EQ(playing.WinStreak, 0);
    EXPECT_EQ(playing.GamePlayed, 2);
}

TEST_F(RecordOperationsTest, WinStreakRewardIsTakenInStepsOfFive) {
    UserPlaying playing;
    playing.RewardWinStreakProgress = 4;
    // Progress of 4 is below the step of five, so nothing is taken. From 7, five are taken and the
    // remaining 2 count towards the next reward, with the old progress set to the same value.
    playing.ResetRewardWinStreak();
    EXPECT_EQ(playing.RewardWinStreakProgress, 4);
    playing.RewardWinStreakProgress = 7;
    playing.ResetRewardWinStreak();
    EXPECT_EQ(playing.RewardWinStreakProgress, 2);
    EXPECT_EQ(playing.OldRewardWinStreakProgress, 2);
}

TEST_F(RecordOperationsTest, DailyRewardWrapsAfterTheSeventhDay) {
    struct Case {
        int day;
        int expectedDay;
        bool firstWeek;
        int claimed;
    };
    // From day 3 the round goes on: day 4, still the first week, both claims kept. Day 7 closes
    // the round: back to day 1, the first week over, and the claim count returned to 0.
    for (const Case c : {Case{3, 4, true, 2}, Case{7, 1, false, 0}}) {
        DailyReward reward;
        reward.CurrentDayCounterInRound = c.day;
        reward.ClaimReward();
        reward.ClaimReward();
        reward.ResetDataOnNewDay(1);
        EXPECT_FALSE(reward.IsClaimToDay);
        EXPECT_EQ(reward.CurrentDayCounterInRound, c.expectedDay) << "from day " << c.day;
        EXPECT_EQ(reward.IsFirstWeek, c.firstWeek);
        EXPECT_EQ(reward.ClaimedCounterInRound, c.claimed);
    }
}

TEST_F(RecordOperationsTest, OnlyASpinPaidByAnAdStartsTheWait) {
    Spinner spinner;
    // This uses up the free spin that a new spinner has, so LastTimeSpin stays empty and no wait
    // begins.
    spinner.Spin();
    EXPECT_EQ(spinner.FreeSpinCounter, 0);
    EXPECT_EQ(spinner.LastTimeSpin, "");
    spinner.ViewAds();
    EXPECT_FALSE(spinner.CanViewAdsToGetFreeSpin);
    // The ad paid for this spin, so its time is recorded. The new day then gives back one free
    // spin, allows ads again and clears the recorded time.
    spinner.Spin();
    EXPECT_EQ(spinner.LastTimeSpin, LocalDateTime::Now().ToGeneralString());
    spinner.ResetDataOnNewDay();
    EXPECT_EQ(spinner.FreeSpinCounter, 1);
    EXPECT_EQ(spinner.FreeSpinAdsViewed, 0);
    EXPECT_TRUE(spinner.CanViewAdsToGetFreeSpin);
    EXPECT_EQ(spinner.LastTimeSpin, "");
}

TEST_F(RecordOperationsTest, BackgroundsAndBoosters) {
    UserInventory inventory;
    inventory.UseBackground("forest");  // not owned
    EXPECT_EQ(inventory.BackgroundUsing, "default");
    inventory.AddBackground("forest");
    inventory.AddBackground("forest");
    // Nothing has selected forest since it was added, yet it is the one in use afterwards, so
    // adding a background also puts it on.
    inventory.UseBackground("default");  // never bought: stays on forest
    EXPECT_EQ(inventory.BackgroundsOwned.size(), 2u);
    EXPECT_EQ(inventory.BackgroundUsing, "forest");

    inventory.UseHammerItem();
    // The hammer count ends at zero after both uses and must not go below it. A new inventory has
    // one spiral booster, so adding four gives 5.
    inventory.UseHammerItem();
    EXPECT_EQ(inventory.HammerItemCounter, 0);
    inventory.AddSpiralBooster(4);
    EXPECT_EQ(inventory.SpiralBoosterCounter, 5);
}

}  // namespace
