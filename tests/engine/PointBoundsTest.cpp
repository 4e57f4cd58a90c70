/*
 * Checks the box that PointBounds::Of puts around a list of points, with and without a function
 * that maps the points first. A table of named cases compares the corners, and the corner of the
 * derived rect, with values worked out by hand. Two plain tests cover the mapped form and the
 * empty list, which is marked by a flag.
 */
#include "engine/PointBounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::PointBounds;
using engine::Vector2;

namespace {

struct BoxCase {
    std::string name;
    std::vector<Vector2> points;
    Vector2 min, max;
};

class PointBoundsTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(PointBoundsTest, HoldsEveryPointAndNoMore) {
    const BoxCase& c = GetParam();
    const PointBounds b = PointBounds::Of(c.points);
    EXPECT_FALSE(b.empty);
    EXPECT_EQ(b.min, c.min);
    EXPECT_EQ(b.max, c.max);
    EXPECT_EQ(b.rect().xMin(), c.min.x);
    EXPECT_EQ(b.rect().yMin(), c.min.y);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, PointBoundsTest,
    ::testing::Values(BoxCase{"OnePoint", {{2, -3}}, {2, -3}, {2, -3}},
                      BoxCase{"Corners", {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}, {-1, -1}, {1, 1}},
                      BoxCase{
                          "ExtremesOnDifferentPoints", {{5, 0}, {0, 7}, {-2, 3}}, {-2, 0}, {5, 7}}),
    [](const auto& info) { return info.param.name; });

TEST(PointBoundsMapTest, TheMapIsAppliedBeforeTheBoxIsTaken) {
    const std::vector<Vector2> points{{1, 2}, {3, -4}};
    // The points become {-1, 4} and {-3, -8}. Mapping the corners of an unmapped box would instead
    // swap min and max on x.
    const PointBounds b = PointBounds::Of(points, [](Vector2 p) { return Vector2{-p.x, p.y * 2}; });
    EXPECT_EQ(b.min, (Vector2{-3, -8}));
    EXPECT_EQ(b.max, (Vector2{-1, 4}));
    EXPECT_EQ(b.center(), (Vector2{-2, -2}));
    EXPECT_EQ(b.size(), (Vector2{2, 12}));
}

TEST(PointBoundsMapTest, NoPointsMakeAnEmptyBox) {
    EXPECT_TRUE(PointBounds::Of(std::vector<Vector2>{}).empty);
}

}  // namespace
