/*
 * Scrolls a tall column inside a smaller view by dragging, by setting a normalized position and by
 * wheel input, and checks where the column ends up. The column overflows the view by 800 units and
 * starts centred, so it can travel 400 either way: y = 400 shows its bottom and y = -400 its top.
 * Drag holds one touch across many frames, and tests that care only about the limits switch
 * inertia off first.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A 400 x 400 view at the canvas centre over a 400 x 1200 column that scrolls vertically.
class ScrollRectTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Image* view = AddImage("View", {0, 0}, {400, 400});
        column = AddImage("Column", {0, 0}, {400, 1200}, view->gameObject())
                     ->gameObject()
                     ->GetComponent<RectTransform>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = column;
    }

    /// Drags the finger from the view's centre by `by` reference units in steps of 20.
    void Drag(float by, bool release = true) {
        Vector2 at{0, 0};
        Input::InjectTouchBegan(0, ScreenOf(at));
        Frames(1);
        // A distance that is no multiple of 20 is rounded up to the next step: 50 would move the
        // finger by 60. Zero gives a press and a release without a move.
        const float step = by > 0 ? 20.0f : -20.0f;
        for (float done = 0; std::abs(done) < std::abs(by); done += step) {
            at.y += step;
            Input::InjectTouchMoved(0, ScreenOf(at));
            Frames(1);
        }
        // The finger stays down here, so the caller has to end touch 0 itself.
        if (!release) return;
        Input::InjectTouchEnded(0, ScreenOf(at));
        Frames(1);
    }

    float ColumnY() const { return column->transform().localPosition().y; }

    RectTransform* column = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionNamesTheEndInView) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ColumnY(), 400, 1e-3f) << "the bottom end shows";
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(ColumnY(), -400, 1e-3f) << "the top end shows";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollRectTest, AClampedColumnNeverLeavesTheView) {
    scroll->inertia = false;
    // Far more than the 400 units of travel, so the end stops the column and not the length of the
    // drag.
    Drag(-2000);
    EXPECT_NEAR(ColumnY(), -400, 1e-3f);
    Drag(2000);
    EXPECT_NEAR(ColumnY(), 400, 1e-3f);
}

TEST_F(ScrollRectTest, AnElasticColumnPulledPastTheEndSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->inertia = false;
    Drag(800, false);
    EXPECT_GT(ColumnY(), 400) << "pulled past the end while held";
    // Released exactly where Drag left the finger, so the lift adds no movement and only the
    // spring moves the column from here.
    Input::InjectTouchEnded(0, ScreenOf({0, 800}));
    Frames(120);
    EXPECT_NEAR(ColumnY(), 400, 1.0f);
}

TEST_F(ScrollRectTest, ReleasedItGlidesOnThenStops) {
    // A drag of 100 leaves about 300 units before the end, which gives the glide room to show.
    Drag(100);
    const float released = ColumnY();
    Frames(5);
    const float gliding = ColumnY();
    EXPECT_GT(gliding, released);
    Frames(600);
    // Compared exactly: the glide has to come to a full stop, not just fade to a tiny speed.
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(ColumnY(), 400);
}

TEST_F(ScrollRectTest, OnlyTheAllowedAxisMoves) {
    scroll->horizontal = false;
    // Called directly, without the event system. The sideways 3 must be dropped, while the upward
    // 1 below moves the column one sensitivity step towards its top end.
    scroll->OnScroll({3, 0});
    EXPECT_EQ(column->transform().localPosition().x, 0);
    scroll->OnScroll({0, 1});
    EXPECT_NEAR(ColumnY(), -scroll->scrollSensitivity, 1e-3f);
}

}  // namespace
