/*
 * Supplies what drawable interface components share: their rectangle, nearest canvas, final colour
 * and default hit test.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() {
    auto* rt = GetComponent<RectTransform>();
    // Adds the missing RectTransform on demand, so callers use the result unchecked; Awake calls
    // this to have it in place early.
    return rt ? rt : gameObject()->AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) return c;
    return nullptr;
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color_ * stateTint_;
    c.a *= groupAlpha;
    return c;
}

bool Graphic::Raycast(Vector2 localPoint) {
    return rectTransform()->rect().Contains(localPoint);
}

void Graphic::Awake() {
    rectTransform();
}

void Graphic::SerializeGraphic(Fields& f) {
    f("color", color_)("raycastTarget", raycastTarget);
}

}  // namespace engine
