// The seven-day calendar over runs of days, as a player meets it on the map: it opens by itself
// while today's reward waits, a claim pays the next reward of the table, an ad pays it doubled,
// the days missed do not count, and a damaged or turned-back record never breaks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ButtonAds.h"
#include "economy/dailyreward/DailyBreakPoint.h"
#include "economy/dailyreward/DailyRewardBox.h"
#include "economy/dailyreward/DailyRewardDialog.h"
#include "economy/reward/DynamicIRewardUI.h"
#include "economy/reward/MapRewardsTest.h"
#include "economy/reward/RewardClaimedDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using Core::DailyReward::Scripts::UI::DailyRewardBox;
using Core::DailyReward::Scripts::UI::DailyRewardDialog;
using Core::Storage::LocalDateTime;

namespace {

/// One start of the game: how many days after the one before (negative: the clock was turned
/// back), and what the player does with the calendar.
struct Start {
    int daysLater;
    char action;  ///< 'c' claims, 'd' claims doubled after an ad, '-' leaves it
};

/// What the player owns beyond the first start's wallet.
struct Paid {
    double coins = 0;
    int hammers = 0, moves = 0, spirals = 0, multicolors = 0;
};

struct DailyCase {
    const char* name;
    std::vector<Start> starts;
    int shownDay;          ///< "Current Day: N" at the last start
    int claimedInRound;    ///< the record's count at the end
    const char* boxLooks;  ///< per day: C claimed, N claim now, L locked, P as built (a day missed)
    Paid paid;
    const char* storedDaily = "";  ///< a Data_DailyReward.dat in place before the first start
};

class DailyRewardTest : public MapRewardsTest, public ::testing::WithParamInterface<DailyCase> {
  protected:
    /// The look of each box of the calendar, as in DailyCase::boxLooks.
    static std::string BoxLooks(const DailyRewardDialog& dialog) {
        std::string looks;
        for (int i = 0; i < DailyRewardDialog::kDays; ++i) {
            const DailyRewardBox* box = dialog.box(i);
            looks += box->claimedShown()    ? 'C'
                     : box->claimNowShown() ? 'N'
                     : box->lockedShown()   ? 'L'
                                            : 'P';
        }
        return looks;
    }

    void Act(char action) {
        DailyRewardDialog* dialog = DailyRewardDialog::Find();
        ASSERT_NE(dialog, nullptr);
        Frames(30);  // the opening motion
        if (action == 'c') {
            ASSERT_TRUE(Tap(dialog->btnClaim()));
        } else if (action == 'd') {
            auto ad = LoadRewarded();
            ASSERT_TRUE(Tap(dialog->btnClaimDouble()));
            ASSERT_TRUE(ad && ad->shown);
            WatchToTheEnd(*ad);
        }
        if (action != '-') Frames(kPopupFrames);
    }
};

TEST_P(DailyRewardTest, RunOfDays) {
    const DailyCase& c = GetParam();
    if (*c.storedDaily) WriteFile("Data_DailyReward.dat", c.storedDaily);
    LocalDateTime day{2025, 3, 7, 10, 0, 0};
    Paid start;
    for (size_t i = 0; i < c.starts.size(); ++i) {
        if (i > 0) Quit();
        const auto at = day.ToTimePoint() + std::chrono::hours(24) * c.starts[i].daysLater;
        day = LocalDateTime::FromTimePoint(at);
        Launch(day);
        if (i == 0) {
            const auto& inv = records->UserInventory;
            start = {records->User.Coins, inv.HammerItemCounter, inv.MoreMoveItemCounter,
                     inv.SpiralBoosterCounter, inv.MulticolorBoosterCounter};
        }
        Act(c.starts[i].action);
    }
    DailyRewardDialog* dialog = DailyRewardDialog::Find();
    ASSERT_NE(dialog, nullptr);
    dialog->UpdateUI();
    Frames(40);  // the bar and the scroll view have moved to today
    EXPECT_EQ(dialog->currentDayText()->text(), "Current Day: " + std::to_string(c.shownDay));
    EXPECT_FLOAT_EQ(dialog->progress()->value(), static_cast<float>(c.shownDay - 1));
    const float scrolled = std::clamp(
        (c.shownDay * DailyRewardDialog::kDayWidth - 540.0f) / DailyRewardDialog::kScrollRange,
        0.0f, 1.0f);
    EXPECT_NEAR(dialog->scrollView()->horizontalNormalizedPosition(), scrolled, 0.01f);
    EXPECT_EQ(records->DailyReward.ClaimedCounterInRound, c.claimedInRound);
    EXPECT_EQ(BoxLooks(*dialog), c.boxLooks);
    const auto& inv = records->UserInventory;
    EXPECT_EQ(records->User.Coins - start.coins, c.paid.coins);
    EXPECT_EQ(inv.HammerItemCounter - start.hammers, c.paid.hammers);
    EXPECT_EQ(inv.MoreMoveItemCounter - start.moves, c.paid.moves);
    EXPECT_EQ(inv.SpiralBoosterCounter - start.spirals, c.paid.spirals);
    EXPECT_EQ(inv.MulticolorBoosterCounter - start.multicolors, c.paid.multicolors);
    // What was claimed is on disk, not only in memory.
    records->FlushPendingSaves();
    EXPECT_EQ(ReadJson("Data_DailyReward.dat")["ClaimedCounterInRound"], c.claimedInRound);
}

INSTANTIATE_TEST_SUITE_P(
    Days, DailyRewardTest,
    ::testing::Values(
        DailyCase{"FirstStartClaimsAHammer", {{0, 'c'}}, 1, 1, "CLLLLLL", {0, 1}},
        DailyCase{"ThreeDaysInARow", {{0, 'c'}, {1, 'c'}, {1, 'c'}}, 3, 3, "CCCLLLL", {500, 1, 1}},
        // Three days away count as one: day 3, and day 3's reward.
        DailyCase{"ThreeDaysAwayMoveOneDay",
                  {{0, 'c'}, {1, 'c'}, {3, 'c'}},
                  3,
                  3,
                  "CCCLLLL",
                  {500, 1, 1}},
        // Days reached without a claim keep their look; a claim pays the next in sequence. Today's
        // box, no longer to claim and not yet counted as claimed, keeps its look too.
        DailyCase{"MissedDaysPayTheNextInSequence",
                  {{0, 'c'}, {1, '-'}, {1, '-'}, {1, 'c'}},
                  4,
                  2,
                  "CCPNLLL",
                  {500, 1}},
        DailyCase{"MissedDaysLeaveTodayHighlighted",
                  {{0, 'c'}, {1, '-'}, {1, '-'}, {1, '-'}},
                  4,
                  1,
                  "CPPNLLL",
                  {0, 1}},
        DailyCase{"SeventhDayPaysTwoColourBombs",
                  {{0, 'c'}, {1, 'c'}, {1, 'c'}, {1, 'c'}, {1, 'c'}, {1, 'c'}, {1, 'c'}},
                  7,
                  7,
                  "CCCCCCC",
                  {3500, 1, 1, 1, 2}},
        DailyCase{"AfterTheSeventhDayTheRoundStartsAgain",
                  {{0, 'c'}, {1, 'c'}, {1, 'c'}, {1, 'c'}, {1, 'c'}, {1, 'c'}, {1, 'c'}, {1, 'c'}},
                  1,
                  1,
                  "CLLLLLL",
                  {3500, 2, 1, 1, 2}},
        // The ad doubles what is paid, not what the calendar shows.
        DailyCase{
            "DoubledClaimPaysTwiceTheCoins", {{0, 'c'}, {1, 'd'}}, 2, 2, "CCLLLLL", {1000, 1}},
        // A clock turned back is no new day: nothing to claim, nothing reset.
        DailyCase{"ClockTurnedBackGivesNothing", {{0, 'c'}, {-2, '-'}}, 1, 1, "CLLLLLL", {0, 1}},
        // A stored day out of range reads as day 1 and the claim pays day 1's reward.
        DailyCase{
            "StoredDayOutOfRangeShowsDayOne",
            {{0, 'c'}},
            1,
            1,
            "CLLLLLL",
            {0, 1},
            R"({"IsClaimToDay":false,"ClaimedCounterInRound":0,"CurrentDayCounterInRound":42})"}),
    [](const auto& info) { return std::string(info.param.name); });

class DailyRewardDialogTest : public MapRewardsTest {};

TEST_F(DailyRewardDialogTest, OpensByItselfAndClosesOnlyOnceClaimed) {
    Launch({2025, 3, 7, 10, 0, 0});
    DailyRewardDialog* dialog = DailyRewardDialog::Find();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_FALSE(dialog->btnClose()->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->btnClaim()->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->btnClaimDouble()->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->rewardClaimedText()->activeSelf());
    EXPECT_EQ(dialog->box(1)->reward()->amountText()->text(), "500");
    EXPECT_EQ(dialog->box(0)->reward()->amountText()->text(), "");  // one hammer: no number
    Frames(30);
    ASSERT_TRUE(Tap(dialog->btnClaim()));
    EXPECT_TRUE(dialog->btnClose()->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->btnClaim()->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->btnClaimDouble()->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->rewardClaimedText()->activeSelf());
    EXPECT_TRUE(dialog->breakPoint(0)->reached());
    EXPECT_FALSE(dialog->breakPoint(1)->reached());
    // The pop-up shows the hammer over the calendar, then goes.
    auto* popup = Core::Reward::RewardClaimedDialog::Find();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    Frames(kPopupFrames);
    EXPECT_FALSE(popup->IsOpen());
    ASSERT_TRUE(Tap(dialog->btnClose()));
    Frames(20);
    EXPECT_FALSE(dialog->IsOpen());

    // The next start on the same day leaves the calendar closed.
    Quit();
    Launch({2025, 3, 7, 18, 0, 0});
    Frames(5);
    EXPECT_FALSE(DailyRewardDialog::Find()->IsOpen());
}

TEST_F(DailyRewardDialogTest, AdClosedBeforeItsRewardClaimsNothing) {
    Launch({2025, 3, 7, 10, 0, 0});
    DailyRewardDialog* dialog = DailyRewardDialog::Find();
    Frames(30);
    auto ad = LoadRewarded();
    ASSERT_TRUE(Tap(dialog->btnClaimDouble()));
    ASSERT_TRUE(ad && ad->shown);
    services->network->Open(*ad);
    services->network->Close(*ad);
    Frames(5);
    EXPECT_FALSE(records->DailyReward.IsClaimToDay);
    EXPECT_TRUE(dialog->btnClaim()->gameObject()->activeSelf());
}

TEST_F(DailyRewardDialogTest, DoubledClaimIsStoredAsTheRewardArrives) {
    Launch({2025, 3, 7, 10, 0, 0});
    const int hammers = records->UserInventory.HammerItemCounter;
    DailyRewardDialog* dialog = DailyRewardDialog::Find();
    Frames(30);
    auto ad = LoadRewarded();
    ASSERT_TRUE(Tap(dialog->btnClaimDouble()));
    ASSERT_TRUE(ad && ad->shown);
    WatchToTheEnd(*ad);
    // Before the pop-up has done anything, the claim and the two hammers are in the files.
    EXPECT_EQ(ReadJson("Data_DailyReward.dat")["IsClaimToDay"], true);
    EXPECT_EQ(ReadJson("Data_UserInventory.dat")["HammerItemCounter"], hammers + 2);
    auto* popup = Core::Reward::RewardClaimedDialog::Find();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->rewardList.at(0).Amount, 2);
}

TEST_F(DailyRewardDialogTest, CounterOutOfRangeInMemoryReadsAsDayOne) {
    Launch({2025, 3, 7, 10, 0, 0});
    DailyRewardDialog* dialog = DailyRewardDialog::Find();
    records->DailyReward.CurrentDayCounterInRound = -3;
    records->DailyReward.ClaimedCounterInRound = 1000;
    dialog->UpdateUI();
    EXPECT_EQ(dialog->currentDayText()->text(), "Current Day: 1");
    EXPECT_TRUE(dialog->box(0)->claimNowShown());
    // A new day starts a round again rather than count on from a damaged counter.
    records->DailyReward.ResetDataOnNewDay(5);
    EXPECT_EQ(records->DailyReward.CurrentDayCounterInRound, 1);
    EXPECT_EQ(records->DailyReward.ClaimedCounterInRound, 0);
}

TEST_F(DailyRewardDialogTest, NewDayMovesOneDayWhateverItIsTold) {
    Core::Storage::DailyReward reward;
    for (int days : {1, 3, 30, -2, 0}) {
        reward.CurrentDayCounterInRound = 2;
        reward.ResetDataOnNewDay(days);
        EXPECT_EQ(reward.CurrentDayCounterInRound, 3) << days << " days";
    }
}

}  // namespace
