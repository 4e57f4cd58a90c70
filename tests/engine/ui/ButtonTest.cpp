/*
 * Drives a button through injected touches and counts its click events. The fixture centres a
 * 400x140 button on the canvas and subscribes a counter; the tests then vary where the finger
 * lands, where it lifts and whether interaction is allowed. Frames must run after a touch is
 * injected for the button to react to it.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

class ButtonTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        image = AddImage("Play", {0, 0}, {400, 140});
        button = image->gameObject()->AddComponent<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
    }
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, TapClicksOnce) {
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickWhenNotInteractable) {
    button->SetInteractable(false);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 0);
    // Greyed while disabled.
    EXPECT_LT(image->stateTint().a, 1.0f);
}

TEST_F(ButtonTest, NoClickWhenAGroupForbidsInteraction) {
    canvasObject->AddComponent<CanvasGroup>()->interactable = false;
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ReleasingAwayFromTheButtonIsNoClick) {
    Input::InjectTouchBegan(0, ScreenOf({0, 0}));
    // A frame between press and release lets the button take the press first, so it is the release
    // point, 600 units up and far past the half height of 70, that denies the click.
    Frames(1);
    Input::InjectTouchEnded(0, ScreenOf({0, 600}));
    Frames(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TapBesideTheButtonIsNoClick) {
    Tap(ScreenOf({300, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, PressSinksTheButtonAndReleaseSpringsBack) {
    Input::InjectTouchBegan(0, ScreenOf({0, 0}));
    // Twenty frames give the scale time to settle at its pressed value before it is compared.
    Frames(20);
    EXPECT_NEAR(button->transform().localScale().x, 0.95f, 1e-3f);
    EXPECT_TRUE(button->pressed());
    Input::InjectTouchEnded(0, ScreenOf({0, 0}));
    Frames(30);
    EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
