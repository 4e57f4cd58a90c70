/*
 * Presses and drags sliders in four directions and checks the value, the fill and the change
 * reports. AddSlider builds a slider for the wanted direction and subscribes a callback that
 * appends to a shared list, so a test can tell both what was reported and how often. Touches pass
 * through the input system one frame at a time, while the clamping test calls the setters
 * directly.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

class SliderTest : public UiTest {
  protected:
    /// A 400 x 40 slider (40 x 400 when vertical) at the canvas centre, with a fill child.
    Slider* AddSlider(Slider::Direction direction) {
        const bool horizontal = direction == Slider::Direction::LeftToRight ||
                                direction == Slider::Direction::RightToLeft;
        // The long side follows the direction, so a press 100 units along it means the same share
        // of the track in every case.
        Image* back = AddImage("Slider", {0, 0}, horizontal ? Vector2{400, 40} : Vector2{40, 400});
        auto* slider = back->gameObject()->AddComponent<Slider>();
        slider->direction = direction;
        // The fill starts with no size of its own; the drag test reads its anchors to see how far
        // it reaches.
        slider->fillRect = AddImage("Fill", {0, 0}, {0, 0}, back->gameObject())
                               ->gameObject()
                               ->GetComponent<RectTransform>();
        slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
        return slider;
    }

    // Press and release each get their own frame, so the slider sees them as separate events at
    // the same point.
    void Press(Vector2 reference) {
        Input::InjectTouchBegan(0, ScreenOf(reference));
        Frames(1);
        Input::InjectTouchEnded(0, ScreenOf(reference));
        Frames(1);
    }

    std::vector<float> changes;
};

struct PressCase {
    std::string name;
    Slider::Direction direction;
    Vector2 at;  ///< from the slider's centre, reference units
    float value;
};

class SliderPressTest : public SliderTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SliderPressTest, PressSetsTheValueUnderTheFinger) {
    const PressCase& c = GetParam();
    Slider* slider = AddSlider(c.direction);
    Press(c.at);
    EXPECT_NEAR(slider->value(), c.value, 1e-4f);
    // The release lands on the value already set, so it must not report a second time.
    EXPECT_EQ(changes.size(), 1u);
}

// The track runs from -200 to 200, so a press at 100 lies (100 + 200) / 400 = 0.75 along it. The
// two reversed directions count from the other end and give 1 - 0.75 = 0.25.
INSTANTIATE_TEST_SUITE_P(
    Directions, SliderPressTest,
    ::testing::Values(PressCase{"LeftToRight", Slider::Direction::LeftToRight, {100, 0}, 0.75f},
                      PressCase{"RightToLeft", Slider::Direction::RightToLeft, {100, 0}, 0.25f},
                      PressCase{"BottomToTop", Slider::Direction::BottomToTop, {0, 100}, 0.75f},
                      PressCase{"TopToBottom", Slider::Direction::TopToBottom, {0, 100}, 0.25f}),
    [](const auto& info) { return info.param.name; });

TEST_F(SliderTest, DragFollowsTheFingerAndTheFillFollowsTheValue) {
    Slider* slider = AddSlider(Slider::Direction::LeftToRight);
    // Starts on the left edge, where the value is 0; the moves then pass 0.25 and stop at 0.5, the
    // centre.
    Input::InjectTouchBegan(0, ScreenOf({-200, 0}));
    Frames(1);
    Input::InjectTouchMoved(0, ScreenOf({-100, 0}));
    Frames(1);
    Input::InjectTouchMoved(0, ScreenOf({0, 0}));
    Frames(1);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    EXPECT_NEAR(slider->fillRect->anchorMax().x, 0.5f, 1e-4f);
    EXPECT_NEAR(slider->fillRect->anchorMin().x, 0.0f, 1e-4f);
    Input::InjectTouchEnded(0, ScreenOf({0, 0}));
    Frames(1);
}

TEST_F(SliderTest, ValuesAreClampedRoundedAndReportedOnlyWhenTheyChange) {
    Slider* slider = AddSlider(Slider::Direction::LeftToRight);
    slider->minValue = 1;
    slider->maxValue = 5;
    slider->wholeNumbers = true;
    // 9 is clamped to 5 and reported, the second 5 changes nothing, and 2.6 rounds to 3 and is
    // reported. The last call moves the value to 1 silently, which leaves 5 and 3 in the list.
    slider->SetValue(9);
    slider->SetValue(5);
    slider->SetValue(2.6f);
    slider->SetValueWithoutNotify(1);
    EXPECT_EQ(changes, (std::vector<float>{5, 3}));
    EXPECT_EQ(slider->value(), 1);
    // The normalized value is measured from the minimum: (1 - 1) / (5 - 1) = 0.
    EXPECT_EQ(slider->normalizedValue(), 0);
}

TEST_F(SliderTest, AnInteractionlessSliderIgnoresTheFinger) {
    Slider* slider = AddSlider(Slider::Direction::LeftToRight);
    slider->interactable = false;
    // On a working slider this press would give 0.75, so a value of 0 shows that the touch was
    // ignored.
    Press({100, 0});
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
