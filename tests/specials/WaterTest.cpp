// The water body's columns, its wave and its rise.
#include "specials/Water.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/ItemPhysicsManger.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/ui/RectTransform.h"
#include "specials/SpecialsTest.h"

using namespace engine;

namespace {

// Builds a water body from its template and reads its columns, wave and rise straight from its
// public fields. WaterOf runs one frame so that the water has started before a test looks at it.
// Column corners are kept in pixels, and WorldY turns them into world heights so that waters of
// different heights can be compared. The fill tests then check that the rect, collider, buoyancy
// surface and column scale all follow the same height.
class WaterTest : public SpecialsTest {
  protected:
    /// The water template standing on `bottom`, `size` wide and high, started.
    Water* WaterOf(Vector2 size, Vector2 bottom = {0, -8}, float vol = 1.0f) {
        nlohmann::json desc = {{"template", "Prefabs/Specials/Water"},
                               {"position", {bottom.x, bottom.y}},
                               {"components",
                                {{{"type", "RectTransform"}, {"sizeDelta", {size.x, size.y}}},
                                 {{"type", "Water"}, {"vol", vol}}}}};
        auto* water = SceneManager::Build(desc, "test")->GetComponent<Water>();
        Frames(1);
        return water;
    }
    /// World height of a column corner, from the column's pixels.
    static float WorldY(const Water& w, float pixels) {
        // Pixels are a share of the water's height: 0 lies on the bottom edge, rectV[0].y, and
        // kColumnPixels at the top. The same pixel offset is therefore four times as tall in a
        // water 8 high as in one 2 high.
        return w.rectV[0].y + pixels / Water::kColumnPixels * w.height;
    }
};

struct ColumnCase {
    const char* name;
    float width;
    int columns;
};

class WaterColumnsTest : public WaterTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(WaterColumnsTest, OneColumnPerUnitOfWidthPlusOneRoundingHalvesToEven) {
    Water* w = WaterOf({GetParam().width, 3});
    // A width of 7.5 rounds to 8 and gives 9 columns, while 6.5 rounds to 6 and gives 7. Rounding
    // halves up would give 8 for the second.
    EXPECT_EQ(w->edgecount, GetParam().columns);
    EXPECT_EQ(w->spriteVerticles.size(), static_cast<size_t>(GetParam().columns));
    EXPECT_EQ(w->spriteLines.size(), static_cast<size_t>(GetParam().columns));
    // Neighbouring columns share an edge, so n columns need n + 1 edge heights.
    EXPECT_EQ(w->ypositions.size(), static_cast<size_t>(GetParam().columns + 1));
}

INSTANTIATE_TEST_SUITE_P(Water, WaterColumnsTest,
                         ::testing::Values(ColumnCase{"SevenAndAHalfRoundsUp", 7.5f, 9},
                                           ColumnCase{"SixAndAHalfRoundsDown", 6.5f, 7},
                                           ColumnCase{"Nine", 9.0f, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterTest, AWaterWithoutHeightStartsAHundredthOfAUnitHigh) {
    Water* w = WaterOf({6, 0});
    EXPECT_NEAR(w->rectTransfrorm->rect().height, Water::kMinHeight, 1e-6f);
    EXPECT_NEAR(w->height, Water::kMinHeight, 1e-6f);
}

struct WaveCase {
    const char* name;
    float height;
    float vol;
};

class WaterWaveTest : public WaterTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaterWaveTest, TheSurfaceMovesByATenthOverVolAndTheLineIsFifteenHundredthsThick) {
    const WaveCase& c = GetParam();
    Water* w = WaterOf({9, c.height}, {0, -8}, c.vol);
    // The resting height can be taken once because nothing fills this water, so its height stays
    // the same through the loop.
    const float rest = WorldY(*w, Water::kSurfacePixels);
    float highest = 0.0f;
    bool lastEdgeMoved = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Taking the absolute difference counts dips below the rest line as well as crests.
        for (const SpriteVerticles& body : w->spriteVerticles)
            highest = std::max(highest, std::fabs(WorldY(*w, body.vertices[0].y) - rest));
        // The right edge of the last column has no neighbour whose left corner would show it, so
        // it is checked separately.
        const SpriteVerticles& last = w->spriteVerticles.back();
        lastEdgeMoved = lastEdgeMoved || std::fabs(WorldY(*w, last.vertices[2].y) - rest) > 1e-3f;
        // The thickness is compared in world units: the line must stay 0.15 thick at heights 2 and
        // 8, which takes different pixel offsets.
        for (const SpriteVerticles& line : w->spriteLines) {
            // Corner 2 (top-right) over corner 1 (bottom-right).
            EXPECT_NEAR(WorldY(*w, line.vertices[2].y) - WorldY(*w, line.vertices[1].y), 0.15f,
                        1e-3f);
        }
    }
    // With vol 2 the limit is 0.05 and the surface must get past 0.04; with vol 1 the figures are
    // 0.1 and 0.08.
    EXPECT_LE(highest, 0.1f / c.vol + 1e-4f);
    EXPECT_GT(highest, 0.08f / c.vol) << "some column reaches near the crest";
    EXPECT_TRUE(lastEdgeMoved) << "the last column edge waves like the others";
}

INSTANTIATE_TEST_SUITE_P(Water, WaterWaveTest,
                         ::testing::Values(WaveCase{"TwoHigh", 2, 1}, WaveCase{"EightHigh", 8, 1},
                                           WaveCase{"EightHighVolTwo", 8, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FillCase {
    const char* name;
    std::vector<float> fills;
    float rise;
};

class WaterFillTest : public WaterTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(WaterFillTest, RisesOneUnitPerSecondAndFillsAddUp) {
    Water* w = WaterOf({9, 3});
    // The threshold is static, so it is first set far above the water; otherwise a low value from
    // earlier could hide whether the fill pulls it down.
    ItemPhysicsManger::SetLowerDinamicTreshold({0, 100});
    // The fills are all asked for before a frame runs, so the second comes while the first is
    // unfinished. Two fills of 2 must still end at 3 + 4 = 7.
    for (float f : GetParam().fills)
        w->FillLevel(f);
    Frames(FramesOf(6.0f));
    const float h = 3.0f + GetParam().rise;
    // Each fill may run up to one frame long.
    const float slack = 2.5f / 60.0f;
    EXPECT_NEAR(w->rectTransfrorm->rect().height, h, slack);
    EXPECT_NEAR(w->rectV[0].y, -8.0f, 1e-4f) << "the bottom stays";
    // The buoyancy surface sits kSurfaceDepth below the visible top and has to rise with it, or
    // balls would float at the old level.
    EXPECT_NEAR(w->buoyancyEffector2D->surfaceLevel, h - Water::kSurfaceDepth, slack);
    EXPECT_NEAR(w->boxcollider->size().y, h, slack);
    EXPECT_NEAR(w->spriteVerticles[0].gameObject->transform().localScale().y, h, slack);
    // The reference point below the latest action is pulled down to 5 below the first top.
    EXPECT_NEAR(ItemPhysicsManger::LowerDinamicTreshold().y, (-8.0f + 3.0f) - 5.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Water, WaterFillTest,
                         ::testing::Values(FillCase{"ByFive", {5}, 5},
                                           FillCase{"TwoFillsOfTwo", {2, 2}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterTest, FillingTakesAboutASecondPerUnit) {
    Water* w = WaterOf({9, 3});
    w->FillLevel(5);
    // Stops halfway through the fill, at 3 + 2.5 = 5.5. A water that jumped straight to 8 would
    // pass a check made only at the end.
    Frames(FramesOf(2.5f));
    EXPECT_NEAR(w->rectTransfrorm->rect().height, 5.5f, 0.05f);
}

}  // namespace
