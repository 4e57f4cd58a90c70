#pragma once
// World-space geometry of interface rectangles.
#include "engine/Math.h"

namespace engine {
class RectTransform;
}

namespace Utility {

class RectTransformUtils {
  public:
    /// The world rectangle of a UI rectangle from its world corners: origin at the bottom-left
    /// corner, width to the top-right corner, height to the top-left corner. Empty for null.
    static engine::Rect GetWorldRect(const engine::RectTransform* rect);
};

}  // namespace Utility
