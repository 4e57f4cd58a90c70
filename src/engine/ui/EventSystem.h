#pragma once
// Sends this frame's touches to the interface and answers whether a pointer is over it.
//
// Each frame (after input is read, before Update) every touch is hit-tested against the enabled
// canvases: a touch that begins on a control presses it, moves drag it, and lifting it over the
// pressed control is a click. Game code asks IsPointerOverGameObject(fingerId) to leave alone the
// touches that belong to the interface.
#include <memory>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class Graphic;

class EventSystem : public EngineSystem {
  public:
    /// Adds the event system to the engine (once; later calls return it).
    static EventSystem* Install();
    static EventSystem* instance();

    /// True when any current touch (or, with none, the mouse) is over a raycast-target graphic.
    static bool IsPointerOverGameObject();
    /// True when that finger is down and over a raycast-target graphic.
    static bool IsPointerOverGameObject(int fingerId);
    /// The topmost raycast-target graphic under a screen point; null when none.
    static Graphic* RaycastGraphic(Vector2 screenPoint);
    /// The control holding keyboard focus (an input field), or null.
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* object);
    /// Distance in pixels a finger moves before a press turns into a drag.
    static float dragThreshold();

    ~EventSystem() override;
    /// Runs after every system has read its input, before physics contacts reach Update.
    void StepPhysics(float) override;
    void Shutdown() override;

    /// Hands this frame's touches to the interface (the engine calls it once per frame).
    void Process();

  private:
    EventSystem() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
