/*
 * Turns pointer presses into a tint, a scale tween and a click. Press and release drive the tween
 * between the rest scale and the pressed one, and `scaled_` marks the time during which
 * `restScale_` must be kept. The tint is worked out afresh from the current state whenever it is
 * applied.
 */
#include "engine/ui/Button.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(Button)

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Disabled wins over pressed, so a button that is blocked while held turns grey at once.
    g->SetStateTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
    // The rest scale is read only when no press or spring-back is under way. A second press at
    // scale 0.97 would otherwise take 0.97 as rest, and the button would shrink with each quick
    // tap.
    if (!scaled_) {
        restScale_ = transform().localScale();
        scaled_ = true;
    }
    scaleTween_.Kill();
    scaleTween_ = Tweens::Scale(transform(), restScale_ * pressScale, 0.06f)
                      .SetEase(Ease::OutQuad)
                      .SetUpdate(true)
                      .SetTarget(gameObject());
}

void Button::OnPointerUp(const PointerEventData&, bool click) {
    // Remembered before it is cleared: a release counts as a click only if this button accepted
    // the press.
    const bool wasPressed = pressed_;
    pressed_ = false;
    ApplyTint();
    if (scaled_) {
        scaleTween_.Kill();
        Ref<Button> self(this);
        scaleTween_ = Tweens::Scale(transform(), restScale_, 0.2f)
                          .SetEase(Ease::OutBack)
                          .SetUpdate(true)
                          .SetTarget(gameObject())
                          .OnComplete([self] {
                              if (self) self->scaled_ = false;
                          });
    }
    // Raised last, so handlers find the button already released.
    if (click && wasPressed && IsInteractable()) onClick.Invoke();
}

void Button::LateUpdate() {
    // Repeated each frame because an enclosing group can change interactability without telling
    // the button.
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    if (scaled_) {
        // Snaps back without a tween, so the button isn't left shrunken when enabled again.
        scaleTween_.Kill();
        transform().SetLocalScale(restScale_);
        scaled_ = false;
    }
    ApplyTint();
}

void Button::Serialize(Fields& f) {
    f("interactable", interactable_)("normalColor", normalColor)("pressedColor", pressedColor)(
        "disabledColor", disabledColor)("pressScale", pressScale)("targetGraphic", targetGraphic);
}

}  // namespace engine
