#pragma once
// The map's scrolling camera: a finger (or the mouse) drags the map, a released drag drifts on
// and slows down, the mouse wheel scrolls, and the view always stays inside Bounds.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Camera;
}

class MapCamera : public engine::Component {
  public:
    /// The live map camera; null when the scene has none.
    static inline MapCamera* Instance = nullptr;
    /// World units the view moves per notch of the mouse wheel.
    static constexpr float kWheelStep = 2.5f;

    engine::Camera* Camera = nullptr;
    /// The world rectangle the view stays in: centre and half extents.
    engine::Vector2 boundsCenter{0, 20};
    engine::Vector2 boundsExtents{8.4f, 30};

    /// Moves the camera to (x, y), clamped into Bounds; z is kept.
    void SetPosition(engine::Vector2 position);
    /// (x, y) moved the least distance that brings the view inside Bounds.
    engine::Vector2 ApplyBounds(engine::Vector2 position) const;
    engine::Vector2 deltaV() const { return deltaV_; }
    bool touched() const { return touched_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void Serialize(engine::Fields& f) override;

  private:
    void HandleTouchInput();
    void MoveCamera(engine::Vector2 previous, engine::Vector2 current);

    engine::Vector2 previous_{};
    engine::Vector2 deltaV_{};
    bool touched_ = false;
};
