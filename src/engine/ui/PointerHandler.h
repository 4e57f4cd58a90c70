#pragma once
// What an interface control does with a pointer (a finger, or the mouse as finger 1). The event
// system sends a press to the nearest control above the touched graphic that takes presses, and a
// drag (once the finger has moved far enough) to the nearest one that takes drags; a drag takes
// the finger away from a press (a list of buttons still scrolls).
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

struct PointerEventData {
    int pointerId = -1;
    Vector2 position;       ///< screen pixels, origin bottom-left
    Vector2 delta;          ///< since the last event
    Vector2 pressPosition;  ///< where the finger went down
    GameObject* pressObject = nullptr;
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool takesPress() const { return false; }
    virtual bool takesDrag() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    /// The finger lifted or was taken by a drag; `click` tells whether it counts as a tap.
    virtual void OnPointerUp(const PointerEventData&, bool /*click*/) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    /// Mouse wheel over the control.
    virtual void OnScroll(Vector2 /*delta*/) {}
    /// Keyboard focus moved away (input fields).
    virtual void OnDeselect() {}
};

}  // namespace engine
