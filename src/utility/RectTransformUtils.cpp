/*
 * Builds the rectangle from plain x and y differences between world corners, which match its sides
 * only while it is unrotated.
 */
#include "utility/RectTransformUtils.h"

#include "engine/ui/RectTransform.h"

namespace Utility {

engine::Rect RectTransformUtils::GetWorldRect(const engine::RectTransform* rect) {
    if (!rect) return {};
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[1].y - c[0].y};
}

}  // namespace Utility
