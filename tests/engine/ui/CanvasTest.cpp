/*
 * Checks how a canvas maps its reference units to screen pixels, and how anchored children follow.
 * Each test sets up a canvas and a child, runs the layout, then compares the child's world corners
 * with the screen size. Layout has to run again after the screen changes, before the corners are
 * read.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A match of 0 takes the scale from the width alone and 1 from the height alone; values between
// blend the two.
struct ScaleCase {
    const char* name;
    int w, h;
    float match;
    float scale;
};

class CanvasScaleTest : public EngineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ReferenceIsScaledToTheScreen) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.w, c.h);
    GameObject* g = GameObject::Create("Canvas");
    auto* canvas = g->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f);

    // A child stretched over the whole canvas covers the whole screen, in screen pixels.
    GameObject* child = GameObject::Create("Full", g);
    auto* rt = child->AddComponent<RectTransform>();
    // Anchors on opposite corners with no size delta make the child exactly as large as its
    // parent.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    CanvasDrawer::Layout();
    // The rectangle is in canvas units, so the scale brings it back to pixels: on a 540 wide
    // screen at scale 0.5 it is 1080 wide.
    EXPECT_NEAR(rt->rect().width * c.scale, c.w, 0.05f);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0, 0.05f);
    EXPECT_NEAR(corners[0].y, 0, 0.05f);
    EXPECT_NEAR(corners[2].x, c.w, 0.05f);
    EXPECT_NEAR(corners[2].y, c.h, 0.05f);
}

// The reference is 1080x1920. A 1440x1920 screen has ratios 1.3333 for width and 1 for height, so
// a match of 0.5 gives sqrt(1.3333 * 1) = 1.1547.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{"HalfReference", 540, 960, 0.5f, 0.5f},
                      ScaleCase{"Reference", 1080, 1920, 0.0f, 1.0f},
                      ScaleCase{"WiderMatchWidth", 1440, 1920, 0.0f, 1440.0f / 1080.0f},
                      ScaleCase{"WiderMatchHeight", 1440, 1920, 1.0f, 1.0f},
                      // Halfway between two ratios is their geometric mean.
                      ScaleCase{"WiderBetween", 1440, 1920, 0.5f, 1.1547005f}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

using RectTransformTest = EngineTest;

TEST_F(RectTransformTest, CornerAnchoredElementKeepsItsOffsetWhenTheScreenChanges) {
    GameObject* g = GameObject::Create("Canvas");
    g->AddComponent<Canvas>()->matchWidthOrHeight = 0;
    GameObject* child = GameObject::Create("TopRight", g);
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({100, 50});
    CanvasDrawer::Layout();
    rt->SetAnchoredPosition({-20, -30});
    // Both screens are 540 wide and the canvas matches width, so the scale stays 0.5 while the
    // height grows. On the taller one the corner belongs at 540 - 10 = 530 and 1170 - 15 = 1155.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{540, 1170}}) {
        Screen::SetSize(w, h);
        CanvasDrawer::Layout();
        Vector3 c[4];
        rt->GetWorldCorners(c);
        // Top-right corner 20 and 30 reference units in from the screen's corner.
        EXPECT_NEAR(c[2].x, w - 20 * 0.5f, 0.05f);
        EXPECT_NEAR(c[2].y, h - 30 * 0.5f, 0.05f);
        EXPECT_NEAR(rt->anchoredPosition().x, -20, 1e-3f);
    }
    // The screen size is set through static calls, so it is put back here rather than carried into
    // the next test.
    Screen::ResetForTests();
}

}  // namespace
