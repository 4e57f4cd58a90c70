/*
 * Injects touch, mouse, keyboard and focus events and reads back what the game would see through
 * Input. Injected events are queued and show only after the next frame, so each test injects, runs
 * frames and then checks. Several events for one finger or key within a frame may be spread over
 * later frames, so that no press or release is lost. The screen test stands apart: it uses no
 * world and resets the shared screen state itself.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "support/EngineTest.h"

using namespace engine;

class InputTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        InputSystem::Ensure();
    }
    // Looks the finger up by id, since its index in the list can differ. The value returned for a
    // missing finger is only a filler: the failure is already recorded, so even a test that
    // expects Canceled cannot pass by it.
    static TouchPhase PhaseOf(int fingerId) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == fingerId) return t.phase;
        ADD_FAILURE() << "finger " << fingerId << " is not down";
        return TouchPhase::Canceled;
    }
};

TEST_F(InputTest, TouchPhasesProgressFrameByFrame) {
    Input::InjectTouchBegan(0, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0);  // seen from the next frame on
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(100, 200));
    EXPECT_FALSE(t.fromMouse);
    EXPECT_EQ(t.tapCount, 1);

    Input::InjectTouchMoved(0, {110, 200});
    Input::InjectTouchMoved(0, {130, 190});
    Frames(1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // Measured from the last frame's position: (130, 190) - (100, 200).
    EXPECT_EQ(t.deltaPosition, Vector2(30, -10));  // both moves of the frame add up

    Frames(1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

    Input::InjectTouchEnded(0, {140, 190});
    Frames(1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    // The lift brings its own position, which counts even without a move before it.
    EXPECT_EQ(t.position, Vector2(140, 190));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // An index past the end gives a touch with id -1, not an error.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenOverTwoFrames) {
    Input::InjectTouchBegan(2, {50, 50});
    Input::InjectTouchEnded(2, {50, 50});
    Input::InjectTouchBegan(2, {52, 50});  // a quick second tap, still within the same frame
    Input::InjectTouchEnded(2, {52, 50});
    // One phase per frame. Handing over all four events at once would leave the game with no touch
    // to see.
    const std::vector<TouchPhase> expected{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                           TouchPhase::Ended};
    for (size_t i = 0; i < expected.size(); ++i) {
        Frames(1);
        EXPECT_EQ(PhaseOf(2), expected[i]) << "frame " << i;
    }
    // The second tap came down 2 pixels from the first and soon after it, so it counts as a double
    // tap. The ended touch can still be read in this frame.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheMouseIsFingerOne) {
    Input::InjectMouseMove({10, 10});
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0));
    EXPECT_EQ(Input::touchCount(), 0);  // hovering is not touching

    Input::InjectMouseButtonDown(0, {20, 30});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetTouch(0).fromMouse);

    Input::InjectMouseMove({25, 30});
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));

    // Both events fit in one frame because they concern different buttons.
    Input::InjectMouseButtonUp(0, {25, 30});
    Input::InjectMouseButtonDown(1, {25, 30});  // the right button is no touch
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    // Turns off only the touch made from the mouse. The button itself is still reported.
    Input::SetSimulateTouchWithMouse(false);
    Input::InjectMouseButtonDown(0, {1, 1});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysAreDownHeldAndUp) {
    Input::InjectKeyDown(KeyCode::Space);
    Input::InjectKeyDown(KeyCode::Space);  // a repeat changes nothing
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    Input::InjectKeyUp(KeyCode::Space);
    Input::InjectKeyDown(KeyCode::W);
    Input::InjectKeyUp(KeyCode::W);  // pressed and released within a frame
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    // The press is seen first and the release is put off to the next frame, so W is never down and
    // up at once.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, TypedTextAndEditingKeysFillTheInputString) {
    Input::InjectText("Hé");
    Input::InjectKeyDown(KeyCode::Backspace);
    Input::InjectText("!");
    Input::InjectKeyDown(KeyCode::Return);
    Frames(1);
    // Backspace does not erase the é but adds \b after it, and Return adds \n, all in the order
    // typed. Whoever reads the string applies the edits.
    EXPECT_EQ(Input::inputString(), "Hé\b!\n");
    Frames(1);
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, EscapeAsksToQuitUnlessTurnedOff) {
    Input::SetQuitOnEscape(false);
    Input::InjectKeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Application::quitRequested);

    Input::SetQuitOnEscape(true);
    // Escape is still held from before, and a repeated press changes nothing, so it must be
    // released to be pressed anew.
    Input::InjectKeyUp(KeyCode::Escape);
    Input::InjectKeyDown(KeyCode::Escape);
    // Two frames, as the release and the new press may be seen in separate ones.
    Frames(2);
    EXPECT_TRUE(Application::quitRequested);
}

TEST_F(InputTest, LosingFocusCancelsFingersAndReleasesKeys) {
    Input::InjectTouchBegan(0, {1, 1});
    Input::InjectKeyDown(KeyCode::A);
    Frames(1);
    // Fingers end as Canceled and not Ended, so a lost focus is not taken for a tap.
    Input::InjectReleaseAll();
    Frames(1);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

TEST(ScreenTest, SafeAreaFollowsTheScreenUntilSet) {
    // No fixture does this here, and the size may be left over from another test.
    Screen::ResetForTests();
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::safeArea().width, 1080.0f);
    Screen::SetSafeArea(Rect(0, 60, 1080, 1800));
    Screen::SetSize(1000, 2000);
    // An area set by hand stays as it is when the screen changes size, until it is cleared.
    EXPECT_EQ(Screen::safeArea().height, 1800.0f);
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::safeArea().height, 2000.0f);
    Screen::ResetForTests();
}
