/*
 * Checks LocalDateTime as text, as calendar days and as a time point. Text is tested in both
 * directions: a written date must read back as the same value, and anything outside the general
 * form must give no value instead of a guess. The remaining tests cover counting days between two
 * dates and converting through the system clock's type.
 */
#include "shared/LocalDateTime.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using Core::Storage::LocalDateTime;

namespace {

// The general form puts the month first and uses a 12-hour clock; the short form puts the day
// first with a two-digit year.
struct FormCase {
    const char* name;
    LocalDateTime time;
    std::string general;
    std::string dayMonthYear;
};

class GeneralFormTest : public ::testing::TestWithParam<FormCase> {};

// Hour 16 is written as 4 PM, hour 0 as 12 AM and hour 12 as 12 PM. The last check fails too if
// parsing returns no value, since an empty optional equals no date.
TEST_P(GeneralFormTest, WritesAndReadsBack) {
    const FormCase& c = GetParam();
    EXPECT_EQ(c.time.ToGeneralString(), c.general);
    EXPECT_EQ(c.time.ToDayMonthYearString(), c.dayMonthYear);
    EXPECT_EQ(LocalDateTime::ParseGeneral(c.general), c.time);
}

INSTANTIATE_TEST_SUITE_P(
    Times, GeneralFormTest,
    ::testing::Values(
        FormCase{"afternoon", {2025, 3, 7, 16, 5, 9}, "3/7/2025 4:05:09 PM", "07/03/25"},
        FormCase{"midnight", {2024, 12, 31, 0, 0, 0}, "12/31/2024 12:00:00 AM", "31/12/24"},
        FormCase{"noonOfALeapDay", {2024, 2, 29, 12, 30, 0}, "2/29/2024 12:30:00 PM", "29/02/24"},
        FormCase{"beforeNoon", {2000, 1, 1, 11, 59, 59}, "1/1/2000 11:59:59 AM", "01/01/00"},
        FormCase{"zero", LocalDateTime::Zero(), "1/1/0001 12:00:00 AM", "01/01/01"}),
    RowName());

struct UnreadableCase {
    const char* name;
    const char* text;
};

class UnreadableDateTest : public ::testing::TestWithParam<UnreadableCase> {};

// The rows cover other layouts as well as well-formed texts with impossible values, such as
// 2/29/2025 in a year without a leap day, or hour 0, which a 12-hour clock doesn't have.
TEST_P(UnreadableDateTest, IsRejected) {
    EXPECT_EQ(LocalDateTime::ParseGeneral(GetParam().text), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableDateTest,
    ::testing::Values(UnreadableCase{"empty", ""}, UnreadableCase{"garbage", "garbage"},
                      UnreadableCase{"anotherCulture", "07.03.2025 16:05:09"},
                      UnreadableCase{"isoForm", "2025-03-07T16:05:09"},
                      UnreadableCase{"twentyFourHours", "3/7/2025 16:05:09"},
                      UnreadableCase{"noAmOrPm", "3/7/2025 4:05:09"},
                      UnreadableCase{"thirteenthMonth", "13/1/2025 1:00:00 AM"},
                      UnreadableCase{"noLeapDay", "2/29/2025 1:00:00 AM"},
                      UnreadableCase{"hourZero", "3/7/2025 0:05:09 AM"},
                      UnreadableCase{"minuteSixty", "3/7/2025 4:60:00 PM"},
                      UnreadableCase{"trailingText", "3/7/2025 4:05:09 PM extra"},
                      UnreadableCase{"yearZero", "3/7/0 4:05:09 PM"}),
    RowName());

TEST(LocalDateTimeTest, ReadsLowerCaseDesignatorsAndPaddedFields) {
    // Reading is more lenient than writing: leading zeros and "pm" are accepted. The parentheses
    // around the expected value keep the macro from splitting it at its commas.
    EXPECT_EQ(LocalDateTime::ParseGeneral("03/07/2025 04:05:09 pm"),
              (LocalDateTime{2025, 3, 7, 16, 5, 9}));
}

// The time of day is ignored and the sign follows the order of the arguments: from March 10 to
// March 7 is -3.
TEST(LocalDateTimeTest, DaysBetweenCountsCalendarDatesNotHours) {
    struct Case {
        LocalDateTime from, to;
        long days;
    };
    const Case cases[] = {
        {{2025, 3, 7, 23, 59, 0}, {2025, 3, 8, 0, 1, 0}, 1},  // two minutes, next day
        {{2025, 3, 7, 0, 0, 0}, {2025, 3, 7, 23, 59, 59}, 0},
        {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 2},  // leap day between
        {{2024, 12, 31, 12, 0, 0}, {2025, 1, 3, 12, 0, 0}, 3},
        {{2025, 3, 10, 0, 0, 0}, {2025, 3, 7, 0, 0, 0}, -3},  // stored date in the future
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalDateTime::DaysBetween(c.from, c.to), c.days) << c.to.ToGeneralString();
}

// Both conversions must use the same time zone, or the hour would come back shifted.
TEST(LocalDateTimeTest, LocalTimeRoundTripsThroughTimePoints) {
    const LocalDateTime t{2025, 7, 1, 9, 30, 15};
    EXPECT_EQ(LocalDateTime::FromTimePoint(t.ToTimePoint()), t);
}

}  // namespace
