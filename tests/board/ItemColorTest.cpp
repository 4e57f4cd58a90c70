/*
 * Checks which colours ColorGenerator::Draw can return for a colour count, a maximum and an
 * excluded colour. Each case collects 400 draws in a set and compares it with the allowed set, so
 * a forbidden colour fails the test and so does an allowed one that did not turn up.
 */
#include "board/ColorGenerator.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"

namespace {

struct DrawCase {
    const char* name;
    // Colours count from 0, so an exceptColor of -1 excludes none of them.
    int colorCount, maxColors, exceptColor;
    std::set<int> allowed;
};

class ItemColorDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ItemColorDrawTest, DrawsOnlyAllowedColoursAndEachOfThem) {
    const DrawCase& c = GetParam();
    // The fixed seed makes the draws repeat from run to run, so a rare colour cannot be missed by
    // chance in one run and found in the next.
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i)
        seen.insert(ColorGenerator::Draw(c.colorCount, c.maxColors, c.exceptColor));
    EXPECT_EQ(seen, c.allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ItemColorDrawTest,
    ::testing::Values(DrawCase{"FiveColours", 5, 6, -1, {0, 1, 2, 3, 4}},
                      DrawCase{"OneExcluded", 4, 6, 2, {0, 1, 3}},
                      DrawCase{"OneColour", 1, 6, -1, {0}},
                      // The only colour excluded: it comes back modulo maxColors.
                      DrawCase{"OnlyColourExcluded", 1, 6, 0, {0}},
                      // A one-colour level being recoloured has no colour left but draws 0.
                      DrawCase{"OneColourRecoloured", 0, 6, -1, {0}},
                      DrawCase{"NoMaxColours", 1, 0, 0, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
