#include <gtest/gtest.h>

#include <string>

#include "utility/StringHelper.h"

using Utility::StringHelper;

struct ShortCase {
    double number;
    const char* text;
};

class NumberToShortStringTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(NumberToShortStringTest, Formats) {
    EXPECT_EQ(StringHelper::NumberToShortString(GetParam().number), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberToShortStringTest,
                         ::testing::Values(ShortCase{0, "0"}, ShortCase{999, "999"},
                                           ShortCase{1000, "1K"}, ShortCase{1500, "1.5K"},
                                           ShortCase{2500000, "2.5M"}, ShortCase{0.5, "0.5"},
                                           ShortCase{12345, "12.34K"}, ShortCase{3e9, "3B"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(NumberToStringTest, DotThousandsCommaDecimals) {
    EXPECT_EQ(StringHelper::NumberToString(0), "0,00");
    EXPECT_EQ(StringHelper::NumberToString(1234.5), "1.234,50");
    EXPECT_EQ(StringHelper::NumberToString(1234567.891), "1.234.567,89");
    EXPECT_EQ(StringHelper::NumberToString(-999), "-999,00");
}
