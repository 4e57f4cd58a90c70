#pragma once
// Base of what a canvas draws (Image, Text): a colour, and whether it catches pointers.
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/render/Affine2D.h"

namespace engine {

class Canvas;
class DrawListBuilder;
class RectTransform;

/// What a graphic needs to draw itself; made by the canvas walk.
struct UiDrawContext {
    DrawListBuilder& builder;
    Affine2D toTarget;        ///< the graphic's local space to target pixels (y down)
    float alpha = 1.0f;       ///< product of the enclosing groups' alpha
    float pixelScale = 1.0f;  ///< target pixels per canvas unit, ignoring animations
};

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget = true;

    RectTransform* rectTransform();
    /// The nearest canvas above (or on) this object; null when there is none.
    Canvas* canvas() const;

    /// A colour multiplied in by a control's visual state (pressed, disabled); white by default.
    void SetStateTint(Color c) { stateTint_ = c; }
    Color stateTint() const { return stateTint_; }
    /// Colour to draw with: color × state tint × group alpha.
    Color DrawColor(float groupAlpha) const;

    /// Adds the graphic's drawing.
    virtual void Collect(UiDrawContext& ctx) = 0;
    /// True when a point in local space is on the graphic (its rectangle by default).
    virtual bool Raycast(Vector2 localPoint);

    void Awake() override;

  protected:
    /// Reads "color" and "raycastTarget".
    void SerializeGraphic(Fields& f);

  private:
    Color color_ = Color::white();
    Color stateTint_ = Color::white();
};

}  // namespace engine
