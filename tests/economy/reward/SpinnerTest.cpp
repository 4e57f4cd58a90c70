// The lucky spinner: its draws against the stated odds over a fixed seed, and spins played on the
// map as a player plays them: what stops under the pointer is what is paid, an ad gives one more
// spin, and after a spin an ad paid for the next ad waits half an hour.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>

#include "ads/ButtonAds.h"
#include "economy/dialogs/Alarm.h"
#include "economy/reward/MapRewardsTest.h"
#include "economy/reward/RewardClaimedDialog.h"
#include "economy/reward/RewardList.h"
#include "economy/spinner/SpinnerDialog.h"
#include "economy/spinner/SpinnerItem.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "utility/StringHelper.h"

using Core::Reward::RewardList;
using Core::Spinner::Scripts::UI::SpinnerDialog;
using Core::Storage::LocalDateTime;

namespace {

class SpinnerDrawTest : public EngineTest {
  protected:
    SpinnerDialog* Dialog() {
        auto* g = engine::GameObject::Create("SpinnerDialog");
        return g->AddComponent<SpinnerDialog>();
    }
};

struct RingCase {
    const char* name;
    int r;
    int slot;
};

class RingSlotTest : public SpinnerDrawTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingSlotTest, DrawFallsInItsSlot) {
    EXPECT_EQ(Dialog()->RingSlotFor(GetParam().r), GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(Edges, RingSlotTest,
                         ::testing::Values(RingCase{"One", 1, 0}, RingCase{"Eleven", 11, 0},
                                           RingCase{"Twelve", 12, 1}, RingCase{"Eighteen", 18, 2},
                                           RingCase{"Nineteen", 19, 2}, RingCase{"Twenty", 20, 3},
                                           RingCase{"NinetyFour", 94, 10},
                                           RingCase{"NinetyFive", 95, 11},
                                           RingCase{"NinetyNine", 99, 11},
                                           // Outside every range: the first slot.
                                           RingCase{"Zero", 0, 0}, RingCase{"Hundred", 100, 11},
                                           RingCase{"HundredOne", 101, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpinnerDrawTest, DrawsOverAFixedSeedMatchTheOdds) {
    SpinnerDialog* dialog = Dialog();
    engine::Random::InitState(20250307);
    constexpr int kDraws = 99000;
    std::array<int, 12> ring{}, prize{};
    for (int i = 0; i < kDraws; ++i) {
        ++ring[static_cast<size_t>(dialog->DrawRingSlot())];
        ++prize[static_cast<size_t>(SpinnerDialog::DrawPrizeSlot())];
    }
    // r runs 1..99, so the last slot's weight of 6 wins only 95..99: 5 in 99.
    const std::array<int, 12> chances{11, 6, 2, 9, 4, 11, 9, 11, 9, 11, 11, 5};
    for (size_t k = 0; k < 12; ++k) {
        const double expected = kDraws * chances[k] / 99.0;
        EXPECT_NEAR(ring[k], expected, 0.05 * expected + 60) << "ring slot " << k;
        if (k < 11) {
            EXPECT_NEAR(prize[k], kDraws / 11.0, 0.05 * kDraws / 11.0) << "prize slot " << k;
        }
    }
    EXPECT_EQ(prize[11], 0) << "the twelfth prize is shown but never drawn";
    engine::Random::Reset();
}

class SpinnerPlayTest : public MapRewardsTest {
  protected:
    /// Started on a day whose calendar is claimed already, so that it stays closed.
    void StartOnTheMap() {
        WriteFile("Data_DailyReward.dat", R"({"IsClaimToDay":true,"ClaimedCounterInRound":1})");
        Launch({2025, 3, 7, 10, 0, 0});
        dialog = SpinnerDialog::Find();
        ASSERT_NE(dialog, nullptr);
    }
    void OpenWithTheButton() {
        ASSERT_TRUE(Tap(engine::GameObject::FindByName("SpinnerButton")));
        Frames(30);
        ASSERT_TRUE(dialog->IsOpen());
    }
    /// The slot under the pointer of a wheel turned by `degrees`.
    static int SlotUnderPointer(float degrees) {
        const int slot = static_cast<int>(std::lround(degrees / SpinnerDialog::kSlotDegrees)) % 12;
        return slot < 0 ? slot + 12 : slot;
    }
    /// Spins through the button and waits for the prize; returns the prize slot and multiplier.
    std::pair<int, int> SpinToTheEnd() {
        EXPECT_TRUE(Tap(dialog->btnSpin()));
        EXPECT_TRUE(dialog->spinning());
        EXPECT_FALSE(dialog->btnClose()->interactable());
        EXPECT_FALSE(dialog->btnSpin()->interactable());
        Frames(60 * 5 + 10);  // both wheels have stopped
        const int prize = SlotUnderPointer(dialog->itemsCircle()->transform().localRotation());
        const int ring = SlotUnderPointer(dialog->multipleCircle()->transform().localRotation());
        Frames(95);  // the 1.5 s before the prize is paid
        EXPECT_FALSE(dialog->spinning());
        return {prize, dialog->multiples[static_cast<size_t>(ring)]};
    }
    double Owned(int prizeSlot) {
        return RewardList::getInstance()
            .SpinnerRewards[static_cast<size_t>(prizeSlot)]
            .RewardType->Amount();
    }

    SpinnerDialog* dialog = nullptr;
};

/// A spin whose draws land on a given prize and ring slot.
struct SpinCase {
    const char* name;
    int prize;
    int ring;
    double paid;  ///< of the prize's kind
};

class SpinnerOutcomeTest : public SpinnerPlayTest, public ::testing::WithParamInterface<SpinCase> {
  protected:
    /// A seed whose first prize and ring draws are the case's.
    static std::uint64_t SeedFor(const SpinCase& c, SpinnerDialog& dialog) {
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            const int prize = SpinnerDialog::DrawPrizeSlot();
            if (prize == c.prize && dialog.DrawRingSlot() == c.ring) return seed;
        }
    }
};

TEST_P(SpinnerOutcomeTest, FreeSpinPaysWhatStopsUnderThePointer) {
    const SpinCase& c = GetParam();
    StartOnTheMap();
    OpenWithTheButton();
    const auto& table = RewardList::getInstance().SpinnerRewards;
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(
            dialog->item(k)->amountText()->text(),
            "+" + Utility::StringHelper::NumberToShortString(table[static_cast<size_t>(k)].Amount));
    ASSERT_TRUE(dialog->btnSpin()->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->btnAds()->gameObject()->activeSelf());
    const double before = Owned(c.prize);
    engine::Random::InitState(SeedFor(c, *dialog));
    const auto [prize, multiple] = SpinToTheEnd();
    EXPECT_EQ(prize, c.prize);
    EXPECT_EQ(multiple, dialog->multiples[static_cast<size_t>(c.ring)]);
    EXPECT_EQ(Owned(c.prize) - before, c.paid);
    // The wheel still shows the base amount; the free spin leaves the dialog open.
    EXPECT_EQ(
        dialog->item(prize)->amountText()->text(),
        "+" + Utility::StringHelper::NumberToShortString(table[static_cast<size_t>(prize)].Amount));
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(ReadJson("Data_Spinner.dat")["FreeSpinCounter"], 0);
    auto* popup = Core::Reward::RewardClaimedDialog::Find();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->rewardList.at(0).Amount, c.paid);
    Frames(160);
    EXPECT_TRUE(dialog->btnAds()->gameObject()->activeSelf()) << "next: an ad for one more spin";
    EXPECT_FALSE(dialog->btnSpin()->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->btnClose()->interactable());
    engine::Random::Reset();
}

INSTANTIATE_TEST_SUITE_P(Spins, SpinnerOutcomeTest,
                         ::testing::Values(SpinCase{"FiveThousandCoinsTimesFive", 10, 2, 25000},
                                           SpinCase{"TwoHammersTimesThree", 8, 1, 6},
                                           SpinCase{"HundredCoinsTimesOne", 7, 0, 100},
                                           SpinCase{"ColourBombTimesFour", 2, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpinnerPlayTest, AdGivesASpinThenTheDialogClosesAndTheNextAdWaits) {
    StartOnTheMap();
    records->Spinner.Spin();  // the free spin of the day is used
    OpenWithTheButton();
    ASSERT_TRUE(dialog->btnAds()->gameObject()->activeSelf());
    auto ad = LoadRewarded();
    ASSERT_TRUE(Tap(dialog->btnAds()));
    ASSERT_TRUE(ad && ad->shown);
    WatchToTheEnd(*ad);
    // The spin is given and stored as the reward arrives.
    EXPECT_EQ(ReadJson("Data_Spinner.dat")["FreeSpinCounter"], 1);
    EXPECT_EQ(ReadJson("Data_Spinner.dat")["CanViewAdsToGetFreeSpin"], false);
    auto* popup = Core::Reward::RewardClaimedDialog::Find();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->rewardList.at(0).Name(), "SpinnerTicket");
    Frames(160);
    ASSERT_TRUE(dialog->btnSpin()->gameObject()->activeSelf());
    SpinToTheEnd();
    EXPECT_FALSE(dialog->IsOpen()) << "a spin paid by an ad closes the spinner";
    Frames(160);

    // Reopened, it counts down the half hour from the spin, then offers the ad again.
    SetNow({2025, 3, 7, 10, 10, 0});
    OpenWithTheButton();
    ASSERT_TRUE(dialog->countdownText()->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->btnAds()->gameObject()->activeSelf());
    const auto spun = *LocalDateTime::ParseGeneral(records->Spinner.LastTimeSpin);
    SetNow(LocalDateTime::FromTimePoint(spun.ToTimePoint() + std::chrono::seconds(60)));
    Frames(1);
    EXPECT_EQ(dialog->countdownText()->text(), "Can Spin After: 29:00");
    // Exactly the half hour is not yet past it.
    SetNow(LocalDateTime::FromTimePoint(spun.ToTimePoint() + std::chrono::seconds(1800)));
    Frames(1);
    EXPECT_EQ(dialog->countdownText()->text(), "Can Spin After: 0:00");
    SetNow(LocalDateTime::FromTimePoint(spun.ToTimePoint() + std::chrono::seconds(1801)));
    Frames(2);
    EXPECT_TRUE(dialog->btnAds()->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->countdownText()->gameObject()->activeSelf());
    EXPECT_EQ(ReadJson("Data_Spinner.dat")["CanViewAdsToGetFreeSpin"], true);
}

TEST_F(SpinnerPlayTest, ReminderShowsOnlyForASpinOrALoadedAd) {
    StartOnTheMap();
    auto* alarm = engine::GameObject::FindByName("SpinnerButton")->Find("Alarm");
    ASSERT_NE(alarm, nullptr);
    Frames(2);
    EXPECT_TRUE(alarm->activeSelf()) << "the free spin waits";
    records->Spinner.Spin();
    Frames(2);
    EXPECT_FALSE(alarm->activeSelf()) << "no spin and no ad loaded";
    LoadRewarded();
    Frames(2);
    EXPECT_TRUE(alarm->activeSelf()) << "an ad is loaded for one more spin";
}

}  // namespace
