#pragma once
// Ear-clipping triangulation of a simple polygon (no holes, no self-crossings), the shape of a
// board outline.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

class Triangulator {
  public:
    /// Triangles as index triples into `points`, counter-clockwise, whatever the winding of the
    /// input. Repeated and collinear points are allowed; fewer than three distinct points give
    /// none. A polygon with more than 65535 points gives none (indices are 16 bits).
    static std::vector<std::uint16_t> Triangulate(const std::vector<engine::Vector2>& points);

    /// Twice the signed area: positive for a counter-clockwise polygon.
    static float SignedArea2(const std::vector<engine::Vector2>& points);
};
