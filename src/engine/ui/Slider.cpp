/*
 * Converts between a value, its 0..1 share of the range and a place along the slider's rectangle.
 * A press or drag is mapped to a local point, then to a share, and goes through SetNormalizedValue
 * to SetValue, which cleans it, moves the visuals and raises the event. UpdateVisuals goes the
 * other way, expressing the share as anchors of the fill and handle, so these follow their
 * parents' size.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(Slider)

template <>
struct EnumNames<Slider::Direction> {
    static std::vector<std::pair<const char*, Slider::Direction>> names() {
        return {{"LeftToRight", Slider::Direction::LeftToRight},
                {"RightToLeft", Slider::Direction::RightToLeft},
                {"BottomToTop", Slider::Direction::BottomToTop},
                {"TopToBottom", Slider::Direction::TopToBottom}};
    }
};

float Slider::Clean(float v) const {
    // Sorting the limits lets minValue be the larger one, for a range that runs downward.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clean(v);
    // Compared after cleaning, so with whole numbers a drag from 2.1 to 2.4 raises no event.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would otherwise have no defined share.
    return maxValue == minValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(minValue, maxValue, n));
}

void Slider::SetFromPointer(Vector2 screen) {
    if (!interactable || !CanvasGroup::AllowsInteraction(gameObject())) return;
    auto* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocal(screen, local)) return;
    const Rect r = rt->rect();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float n = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    // The share is measured from the left or bottom, so reversed directions flip it: a quarter of
    // the way from the left in RightToLeft is 0.75.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(Mathf::Clamp01(n));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    SetFromPointer(e.position);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Only the edge that moves with the value is changed; the other three stay on the parent's
        // edges. At 0.75, LeftToRight fills 0 to 0.75 and RightToLeft fills 0.25 to 1.
        float& a = horizontal ? (reversed ? lo.x : hi.x) : (reversed ? lo.y : hi.y);
        a = reversed ? 1 - n : n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        // Starts from the handle's own anchors so that those across the slider are kept.
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        const float at = reversed ? 1 - n : n;
        if (horizontal) {
            lo.x = hi.x = at;
        } else {
            lo.y = hi.y = at;
        }
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::LateUpdate() {
    // Picks up public fields such as the limits or direction, which can be changed without a
    // setter call.
    UpdateVisuals();
}

void Slider::Serialize(Fields& f) {
    f("minValue", minValue)("maxValue", maxValue)("value", value_)("wholeNumbers", wholeNumbers)(
        "interactable", interactable)("direction", direction)("fillRect", fillRect)("handleRect",
                                                                                    handleRect);
    // Cleaned last, because it depends on the limits and wholeNumbers handled above; no event is
    // raised.
    value_ = Clean(value_);
}

}  // namespace engine
