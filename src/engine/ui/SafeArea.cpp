/*
 * Turns the screen's safe area into anchor fractions of the screen size, on waking and in each
 * LateUpdate, and does nothing while the area equals the last one applied.
 */
#include "engine/ui/SafeArea.h"

#include "engine/ComponentFactory.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(SafeArea)

void SafeArea::Apply() {
    const Rect area = Screen::safeArea();
    if (area.x == applied_.x && area.y == applied_.y && area.width == applied_.width &&
        area.height == applied_.height)
        return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Leaves applied_ untouched, so a later frame tries again.
    if (w <= 0 || h <= 0) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->SetAnchorMin({area.x / w, area.y / h});
    rt->SetAnchorMax({area.xMax() / w, area.yMax() / h});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    applied_ = area;
}

}  // namespace engine
