#pragma once
// A scrolling view: dragging moves `content` inside `viewport` (this object when unset) along the
// allowed axes; released, it glides on and slows down (inertia); it never leaves the viewport
// (Clamped) or springs back when pulled past the edge (Elastic). The mouse wheel scrolls too.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public PointerHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;  ///< seconds to spring back (Elastic)
    bool inertia = true;
    /// Fraction of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 60.0f;  ///< viewport units per wheel step
    Event<Vector2> onValueChanged;

    /// 0..1 along each axis: x 0 shows the left end, y 0 shows the bottom end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    /// Current glide speed, viewport units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    bool takesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(Vector2 delta) override;

    void LateUpdate() override;
    /// Fields: "content", "viewport" (object paths), "horizontal", "vertical", "movementType",
    /// "elasticity", "inertia", "decelerationRate", "scrollSensitivity".
    void Serialize(Fields& f) override;

  private:
    RectTransform* View();
    /// Content and viewport rectangles in the viewport's local space.
    bool Bounds(Rect& content, Rect& view);
    /// How far the content must move (viewport units) to be back inside.
    Vector2 Overshoot();
    /// Moves the content by a vector in viewport space.
    void MoveContent(Vector2 delta);
    bool ScreenToView(Vector2 screen, Vector2& local);
    void Notify();

    bool dragging_ = false;
    Vector2 lastPointer_;
    Vector2 velocity_;
    Vector2 lastNormalized_{-1, -1};
};

}  // namespace engine
