#pragma once
// A pressable control: a tap that starts and ends on it raises onClick while it is interactable.
// While pressed its graphic is tinted and it sinks to 95 % of its size, springing back on release;
// a button that is not interactable is greyed and ignores taps.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

class Button : public Component, public PointerHandler {
  public:
    Event<> onClick;
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    /// Interactable, and no enclosing group forbids interaction.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    /// The graphic tinted by the state (this object's own graphic when unset).
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.85f, 0.85f, 0.85f, 1.0f};
    Color disabledColor{0.62f, 0.62f, 0.62f, 0.6f};
    float pressScale = 0.95f;

    bool takesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e, bool click) override;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    /// Fields: "interactable", "normalColor", "pressedColor", "disabledColor", "pressScale",
    /// "targetGraphic" (object path).
    void Serialize(Fields& f) override;

  private:
    void ApplyTint();
    bool interactable_ = true;
    bool pressed_ = false;
    bool scaled_ = false;
    Vector3 restScale_{1, 1, 1};
    TweenHandle scaleTween_;
};

}  // namespace engine
