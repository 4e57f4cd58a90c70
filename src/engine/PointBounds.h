#pragma once
// The smallest axis-aligned box around a set of 2D points: the corners of a sprite or a view, the
// vertices of a polygon, the points of an outline or a line.
#include <algorithm>

#include "engine/Math.h"

namespace engine {

struct PointBounds {
    Vector2 min, max;
    bool empty = true;

    /// Grows the box to hold `p`.
    void Add(Vector2 p) {
        if (empty) {
            min = max = p;
            empty = false;
            return;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }

    Vector2 size() const { return {max.x - min.x, max.y - min.y}; }
    Vector2 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
    Rect rect() const { return Rect::MinMax(min.x, min.y, max.x, max.y); }

    /// The box around `map(p)` for every p of `points`; an empty box for no points.
    template <class Points, class Map>
    static PointBounds Of(const Points& points, Map map) {
        PointBounds b;
        for (const auto& p : points)
            b.Add(map(p));
        return b;
    }
    template <class Points>
    static PointBounds Of(const Points& points) {
        return Of(points, [](Vector2 p) { return p; });
    }
};

}  // namespace engine
