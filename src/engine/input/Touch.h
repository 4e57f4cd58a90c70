#pragma once
// One finger on the screen during one frame. The mouse's left button is finger 1.
#include "engine/Math.h"

namespace engine {

/// Began on the frame the finger goes down, Moved or Stationary while it stays, Ended (or
/// Canceled, when the system took it away) on the frame it lifts; the frame after, it is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position;       ///< screen pixels, origin at the bottom left
    Vector2 deltaPosition;  ///< movement since the last frame
    float deltaTime = 0;    ///< seconds since the touch last changed
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 0;  ///< 1 for a single tap, 2 for a quick second tap at the same place, ...
    bool fromMouse = false;  ///< the mouse's left button standing in for a finger
};

}  // namespace engine
