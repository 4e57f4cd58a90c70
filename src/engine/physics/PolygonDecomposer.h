#pragma once
// Splits a simple polygon outline (convex or concave, either winding) into convex pieces of at
// most `maxVertices` corners: ear-clipping triangulation, then merging neighbours while the
// union stays convex (Hertel-Mehlhorn). The pieces are counter-clockwise.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class PolygonDecomposer {
  public:
    /// Empty when the outline has fewer than three distinct, non-collinear corners, or when it
    /// crosses itself (then `error`, if given, says so).
    static std::vector<std::vector<Vector2>> Decompose(const std::vector<Vector2>& outline,
                                                       int maxVertices = 8,
                                                       std::string* error = nullptr);
    /// Twice the signed area: positive for counter-clockwise outlines.
    static float SignedArea2(const std::vector<Vector2>& polygon);
    static bool IsConvex(const std::vector<Vector2>& polygon);
};

}  // namespace engine
