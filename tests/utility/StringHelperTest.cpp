/*
 * Pins two number formats by exact text: a short one with K, M and B suffixes, driven by a table
 * of value and expected text, and a full one with grouped digits and a decimal comma.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/RowName.h"
#include "utility/StringHelper.h"

using Utility::StringHelper;

struct ShortCase {
    const char* name;
    double number;
    const char* text;
};

class NumberToShortStringTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(NumberToShortStringTest, Formats) {
    EXPECT_EQ(StringHelper::NumberToShortString(GetParam().number), GetParam().text);
}

// Up to two decimals are kept and trailing zeros dropped: 1500 gives "1.5K", not "1.50K". The
// 12345 row fixes the last digit: 12.345 becomes 12.34, not 12.35.
INSTANTIATE_TEST_SUITE_P(Table, NumberToShortStringTest,
                         ::testing::Values(ShortCase{"zero", 0, "0"},
                                           ShortCase{"justBelowAThousand", 999, "999"},
                                           ShortCase{"aThousand", 1000, "1K"},
                                           ShortCase{"thousandsWithAFraction", 1500, "1.5K"},
                                           ShortCase{"millions", 2500000, "2.5M"},
                                           ShortCase{"belowOne", 0.5, "0.5"},
                                           ShortCase{"twoDecimalsKept", 12345, "12.34K"},
                                           ShortCase{"billions", 3e9, "3B"}),
                         RowName());

// Two decimals are written even for 0. The -999 case shows that the minus is not counted as a
// digit when grouping, which would put a dot after it.
TEST(NumberToStringTest, DotThousandsCommaDecimals) {
    EXPECT_EQ(StringHelper::NumberToString(0), "0,00");
    EXPECT_EQ(StringHelper::NumberToString(1234.5), "1.234,50");
    EXPECT_EQ(StringHelper::NumberToString(1234567.891), "1.234.567,89");
    EXPECT_EQ(StringHelper::NumberToString(-999), "-999,00");
}
