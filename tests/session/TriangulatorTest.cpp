/*
 * Triangulates outlines and checks the result by geometry instead of by a fixed list of indices,
 * so another valid way of cutting passes too. Each triple of indices is looked up in the original
 * points, tested for direction and position, and its area added to a sum that must match the
 * outline's. Outlines without any area must give an empty result.
 */
#include "session/Triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Vector2;

namespace {

// Counts how many edges a ray to the right of p crosses; an odd number means inside. The first
// test lets through only edges with ends on different sides of p.y, so b.y - a.y is never zero in
// the division.
bool Inside(const std::vector<Vector2>& poly, Vector2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vector2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

struct Shape {
    std::string name;
    std::vector<Vector2> points;
    size_t triangles;
};

class TriangulatorShapes : public testing::TestWithParam<Shape> {};

// The fill must cover the outline exactly: no triangle outside it, none reversed, nothing
// missing, whatever the winding or the repeated and collinear points of an authored outline.
TEST_P(TriangulatorShapes, CoversTheOutlineExactly) {
    const Shape& s = GetParam();
    auto tris = Triangulator::Triangulate(s.points);
    ASSERT_EQ(tris.size(), s.triangles * 3);
    float area = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
        Vector2 a = s.points[tris[t]], b = s.points[tris[t + 1]], c = s.points[tris[t + 2]];
        // Twice the signed area, positive for counter-clockwise. The 4 by 4 square gives 16 + 16 =
        // 32. The clockwise outline has a negative area itself, hence the fabs below.
        float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0) << "triangle " << t / 3 << " is reversed or flat";
        area += twice;
        EXPECT_TRUE(Inside(s.points, (a + b + c) / 3.0f)) << "triangle " << t / 3 << " is outside";
    }
    EXPECT_NEAR(area, std::fabs(Triangulator::SignedArea2(s.points)), 1e-3f);
}

// A simple outline of n points gives n - 2 triangles. A collinear point counts (5 points, 3
// triangles), but a repeated closing point doesn't (5 points, 2 triangles).
INSTANTIATE_TEST_SUITE_P(
    Outlines, TriangulatorShapes,
    testing::Values(
        Shape{"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 2},
        Shape{"clockwise", {{0, 0}, {0, 4}, {4, 4}, {4, 0}}, 2},
        Shape{"closedRepeat", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, 2},
        Shape{"collinear", {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, 3},
        Shape{"ushape", {{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}}, 6},
        Shape{"narrowWaist",
              {{-4, 0},
               {4, 0},
               {4, 6},
               {1, 8},
               {4, 10},
               {4, 16},
               {-4, 16},
               {-4, 10},
               {-1, 8},
               {-4, 6}},
              8}),
    [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

// The last outline has three distinct points, but they lie on one line and enclose nothing.
TEST(Triangulator, TooFewDistinctPointsGiveNothing) {
    EXPECT_TRUE(Triangulator::Triangulate({}).empty());
    EXPECT_TRUE(Triangulator::Triangulate({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(Triangulator::Triangulate({{0, 0}, {1, 1}, {0, 0}}).empty());
    EXPECT_TRUE(Triangulator::Triangulate({{0, 0}, {1, 0}, {2, 0}}).empty());
}

}  // namespace
