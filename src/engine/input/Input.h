#pragma once
// Touches, mouse and keys as seen by this frame. Events (from SDL or injected) are queued and
// applied at the start of the next frame by the InputSystem, so a state read in Update holds for
// the whole frame. A press and a release of the same finger, button or key that arrive within
// one frame are seen on two frames (down, then up), so no tap is ever lost.
//
// The mouse's left button is also touch finger 1 (while touch simulation is on), so code written
// for touches works with the mouse on the desktop.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
  public:
    static int touchCount();
    /// The touch at `index` (0 .. touchCount-1) in the order the fingers went down; a touch with
    /// fingerId -1 when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    /// Mouse position in screen pixels, origin at the bottom left.
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    /// Button 0 is the left, 1 the right, 2 the middle button.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    /// Text typed this frame (UTF-8); a backspace adds '\b' and return adds '\n'.
    static const std::string& inputString();

    /// The mouse's left button acts as finger 1 (on by default).
    static bool simulateTouchWithMouse();
    static void SetSimulateTouchWithMouse(bool simulate);
    /// Escape asks the application to quit (on by default).
    static bool quitOnEscape();
    static void SetQuitOnEscape(bool quit);

    // Injection: the same path as the player's events; seen from the next frame on.
    static void InjectTouchBegan(int fingerId, Vector2 position);
    static void InjectTouchMoved(int fingerId, Vector2 position);
    static void InjectTouchEnded(int fingerId, Vector2 position);
    static void InjectTouchCanceled(int fingerId);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButtonDown(int button, Vector2 position);
    static void InjectMouseButtonUp(int button, Vector2 position);
    static void InjectScroll(Vector2 delta);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectText(const std::string& utf8);
    /// Lifts every finger (Canceled), button and key: the window lost focus.
    static void InjectReleaseAll();

    /// Engine: applies the queued events to this frame's state.
    static void Update();
    /// Clears all state and queued events (tests).
    static void ResetForTests();
};

}  // namespace engine
