#pragma once
// Sutherland–Hodgman clipping of a convex polygon of draw vertices against a convex clip polygon.
// Texture coordinates and colours are interpolated along the cut edges, so a clipped picture
// keeps its exact look inside the clip area.
#include <cstddef>
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class PolygonClipper {
  public:
    /// Clips `in` (n vertices, convex) by `clip` (m points, convex, either winding). The result
    /// replaces `out`; it is empty when nothing is inside. `scratch` is working space.
    static void Clip(const DrawVertex* in, std::size_t n, const Vector2* clip, std::size_t m,
                     std::vector<DrawVertex>& out, std::vector<DrawVertex>& scratch);
};

}  // namespace engine
