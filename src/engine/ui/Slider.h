#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider; the fill
// rectangle and the handle follow it.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

class Slider : public Component, public PointerHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    /// Clamps (and rounds, for whole numbers); raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    bool takesPress() const override { return true; }
    bool takesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    void LateUpdate() override;
    /// Fields: "minValue", "maxValue", "value", "wholeNumbers", "interactable", "direction",
    /// "fillRect", "handleRect" (object paths).
    void Serialize(Fields& f) override;

  private:
    float Clean(float v) const;
    void SetFromPointer(Vector2 screen);
    void UpdateVisuals();
    float value_ = 0.0f;
};

}  // namespace engine
