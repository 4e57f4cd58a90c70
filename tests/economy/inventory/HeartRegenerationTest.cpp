// Hearts earned while the game was closed, as the hearts box shows them on the next start.
#include <gtest/gtest.h>

#include <string>

#include "economy/EconomyTest.h"
#include "economy/inventory/DialogHeartBox.h"
#include "economy/inventory/HeartRegeneration.h"
#include "engine/ui/Text.h"

using namespace Core::Storage;
using Core::Inventory::DialogHeartBox;

namespace {

// A fixed time makes each countdown exact and independent of the machine's clock.
constexpr LocalDateTime kNow{2025, 3, 7, 10, 0, 0};

// Each row sets a heart count and a countdown start in the past, then creates the hearts box and
// lets its first frame work out what was earned. One heart takes 1800 seconds, and the hearts and
// the time left must agree in the record and in the box's texts. The later tests move the clock on
// while a box exists, to show that a repaired start keeps counting.
struct RegenCase {
    const char* name;
    int hearts;
    double secondsClosed;     ///< negative: the clock was set back
    const char* storedStart;  ///< replaces the stored start when set
    int heartsAfter;
    const char* countdown;
};

class HeartRegenerationTest : public EconomyTest,
                              public ::testing::WithParamInterface<RegenCase> {};

TEST_P(HeartRegenerationTest, TheBoxShowsTheHeartsEarnedMeanwhile) {
    const RegenCase& c = GetParam();
    auto& inventory = records->UserInventory;
    inventory.HeartCounter = c.hearts;
    // The start lies this long before now, so a negative value puts it in the future: -600 gives
    // 10:10 when it is 10:00.
    const auto start = kNow.ToTimePoint() -
                       std::chrono::milliseconds(static_cast<long long>(c.secondsClosed * 1000));
    inventory.TimeStartCountdownHeart =
        c.storedStart ? c.storedStart : LocalDateTime::FromTimePoint(start).ToGeneralString();
    // The clock is set before the box exists, since the box settles the earned hearts by its first
    // frame.
    SetNow(kNow);

    auto* box = engine::GameObject::Create("HeartBox")->AddComponent<DialogHeartBox>();
    box->gameObject()->SetActive(true);
    Frames(1);

    EXPECT_EQ(inventory.HeartCounter, c.heartsAfter);
    EXPECT_EQ(box->heartsText()->text(), std::to_string(c.heartsAfter));
    EXPECT_EQ(box->timerText()->text(), c.countdown);
}

// A heart needs strictly more than 1800 s: at 1800 the countdown shows 0:00 with no gain, and at
// 1801 one heart is added with 1799 s left. Ninety-five minutes are 5700 s: three hearts use 5400,
// and 1800 - 300 = 1500 s shows as 25:00. From two hearts the same time reaches the maximum of 5,
// where "Full" replaces the countdown.
INSTANTIATE_TEST_SUITE_P(
    ClosedApp, HeartRegenerationTest,
    ::testing::Values(RegenCase{"NoTimeAtAll", 3, 0, nullptr, 3, "30:00"},
                      RegenCase{"OneSecondShortOfAHeart", 3, 1799, nullptr, 3, "0:01"},
                      RegenCase{"ExactlyOneIntervalIsNotYetAHeart", 3, 1800, nullptr, 3, "0:00"},
                      RegenCase{"JustOverOneInterval", 3, 1801, nullptr, 4, "29:59"},
                      RegenCase{"NinetyFiveMinutesFromOne", 1, 95 * 60, nullptr, 4, "25:00"},
                      RegenCase{"FiveHeartsFromNone", 0, 5 * 1800 + 1, nullptr, 5, "Full"},
                      RegenCase{"CappedAtMax", 2, 95 * 60, nullptr, 5, "Full"},
                      RegenCase{"ADayCapsToo", 0, 86400, nullptr, 5, "Full"},
                      RegenCase{"ClockSetBack", 3, -600, nullptr, 3, "30:00"},
                      RegenCase{"UnreadableStart", 3, 0, "yesterday-ish", 3, "30:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EconomyTest, AStartThatCannotBeReadCountsFromNowAndKeepsRegenerating) {
    auto& inventory = records->UserInventory;
    inventory.HeartCounter = 3;
    // The stored form puts the month first, so a text with dots and a leading 31 cannot be parsed.
    inventory.TimeStartCountdownHeart = "31.12.2024 23:00";
    SetNow(kNow);
    auto* box = engine::GameObject::Create("HeartBox")->AddComponent<DialogHeartBox>();
    Frames(1);
    // The bad start is replaced in the record, so the next count has a readable time to begin
    // from.
    EXPECT_EQ(inventory.TimeStartCountdownHeart, kNow.ToGeneralString());
    EXPECT_EQ(LogsContaining("cannot be read", engine::LogLevel::Warning), 1);

    // 1805 s after the repaired start give one heart and 5 s of the next interval: 1800 - 5 = 1795
    // s, or 29:55.
    SetNow(LocalDateTime::FromTimePoint(kNow.ToTimePoint() + std::chrono::seconds(1805)));
    Frames(1);
    EXPECT_EQ(inventory.HeartCounter, 4);
    EXPECT_EQ(box->timerText()->text(), "29:55");
}

TEST_F(EconomyTest, AClockSetBackNeverCountsBelowZeroLater) {
    auto& inventory = records->UserInventory;
    inventory.HeartCounter = 4;
    // The start is five hours ahead, as after setting the clock back. Left there, the elapsed time
    // would stay negative until the clock caught up.
    inventory.TimeStartCountdownHeart =
        LocalDateTime::FromTimePoint(kNow.ToTimePoint() + std::chrono::hours(5)).ToGeneralString();
    SetNow(kNow);
    auto* box = engine::GameObject::Create("HeartBox")->AddComponent<DialogHeartBox>();
    Frames(1);
    EXPECT_EQ(inventory.HeartCounter, 4);
    EXPECT_EQ(inventory.TimeStartCountdownHeart, kNow.ToGeneralString()) << "moved to now";
    SetNow(LocalDateTime::FromTimePoint(kNow.ToTimePoint() + std::chrono::seconds(65)));
    Frames(1);
    // Counted from the moved start: 1800 - 65 = 1735 s, which is 28:55.
    EXPECT_EQ(box->timerText()->text(), "28:55");
}

TEST(HeartCountdownFormat, MinutesAndTwoDigitSeconds) {
    using Core::Inventory::HeartRegeneration;
    // Fractions of a second are dropped, not rounded up. 245 s is 4 minutes and 5 seconds, with
    // the seconds padded to two digits, and a negative time shows as zero.
    EXPECT_EQ(HeartRegeneration::FormatMinutesSeconds(1799.4), "29:59");
    EXPECT_EQ(HeartRegeneration::FormatMinutesSeconds(245), "4:05");
    EXPECT_EQ(HeartRegeneration::FormatMinutesSeconds(-3), "0:00");
}

}  // namespace
