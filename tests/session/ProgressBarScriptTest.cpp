// Where the star markers stand on the star bar.
#include "session/ProgressBarScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct MarkerCase {
    const char* name;
    float width;
    int score, star3;
    float x;
};

class MarkerTest : public ::testing::TestWithParam<MarkerCase> {};

// Positions are measured from the middle of the bar, so a 400 wide bar runs from -200 to 200. A
// score of 100 out of 1000 is 10 percent: 40 - 200 = -160. 333 counts as 33 percent: 198 - 300 =
// -102. A zero three-star score gives the left end.
TEST_P(MarkerTest, StandsWhereItsScoreFallsOnTheBar) {
    const MarkerCase& c = GetParam();
    EXPECT_FLOAT_EQ(ProgressBarScript::MarkerX(c.width, c.score, c.star3), c.x);
}

INSTANTIATE_TEST_SUITE_P(Bar, MarkerTest,
                         ::testing::Values(MarkerCase{"OneStarOfATenth", 400, 100, 1000, -160},
                                           MarkerCase{"TwoStarsAtHalf", 400, 500, 1000, 0},
                                           MarkerCase{"WholePercentsOnly", 600, 333, 1000, -102},
                                           MarkerCase{"NoThreeStarScore", 400, 100, 0, -200}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
