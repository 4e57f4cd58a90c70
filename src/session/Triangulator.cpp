/*
 * Turns an outline into triangles by walking a ring of point indices and cutting off one convex
 * corner at a time, until three corners are left. The ring is first freed of repeated neighbours
 * and put in counter-clockwise order, which the corner tests rely on.
 */
#include "session/Triangulator.h"

#include <cmath>
#include <limits>

using engine::Vector2;

namespace {

// Twice the signed area of abc, positive for a left turn at b: (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float Triangulator::SignedArea2(const std::vector<Vector2>& points) {
    float area = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        // The modulo joins the last point to the first; a counter-clockwise unit square sums to 2.
        Vector2 a = points[i], b = points[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<std::uint16_t> Triangulator::Triangulate(const std::vector<Vector2>& points) {
    std::vector<std::uint16_t> triangles;
    if (points.size() < 3 || points.size() > std::numeric_limits<std::uint16_t>::max())
        return triangles;

    // The working ring, counter-clockwise, without repeated neighbours.
    std::vector<std::uint16_t> ring;
    ring.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        if (ring.empty() || !(points[ring.back()] == points[i]))
            ring.push_back(static_cast<std::uint16_t>(i));
    // An outline closed by repeating its first point loses that copy here.
    while (ring.size() > 1 && points[ring.front()] == points[ring.back()])
        ring.pop_back();
    if (ring.size() < 3) return triangles;
    std::vector<Vector2> ordered;
    ordered.reserve(ring.size());
    for (auto i : ring)
        ordered.push_back(points[i]);
    // Only the order is reversed; the entries still index the caller's points.
    if (SignedArea2(ordered) < 0) std::vector<std::uint16_t>(ring.rbegin(), ring.rend()).swap(ring);

    // A ring of n corners yields at most n - 2 triangles, so a square needs 6 indices.
    triangles.reserve((ring.size() - 2) * 3);
    size_t i = 0;
    size_t sinceLastClip = 0;
    while (ring.size() > 3) {
        const size_t n = ring.size();
        const size_t ip = (i + n - 1) % n, in = (i + 1) % n;
        Vector2 a = points[ring[ip]], b = points[ring[i]], c = points[ring[in]];
        float turn = Cross(a, b, c);
        bool clip = false;
        bool emit = true;
        // Scaling by both edge lengths makes this a limit on the sine of the corner's angle,
        // independent of the polygon's size.
        if (std::fabs(turn) <= 1e-6f * (b - a).magnitude() * (c - b).magnitude()) {
            // A straight or folded-back corner adds no area: drop the point.
            clip = true;
            emit = false;
        } else if (turn > 0) {
            clip = true;
            for (size_t k = 0; k < n && clip; ++k) {
                if (k == ip || k == i || k == in) continue;
                Vector2 p = points[ring[k]];
                // InTriangle counts the border as inside, so another ring entry at the same
                // position as a corner would block a valid ear.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) clip = false;
            }
        }
        // A ring that offers no ear is not simple; clipping anyway still ends the loop.
        if (!clip && sinceLastClip >= n) clip = true;
        if (clip) {
            if (emit) {
                triangles.push_back(ring[ip]);
                triangles.push_back(ring[i]);
                triangles.push_back(ring[in]);
            }
            ring.erase(ring.begin() + static_cast<long>(i));
            // After the erase, i already names the following corner, unless the last one was
            // removed.
            if (i >= ring.size()) i = 0;
            // A cut changes both neighbours' angles, so corners refused before may be ears now.
            sinceLastClip = 0;
        } else {
            i = in;
            ++sinceLastClip;
        }
    }
    if (std::fabs(Cross(points[ring[0]], points[ring[1]], points[ring[2]])) > 0) {
        triangles.push_back(ring[0]);
        triangles.push_back(ring[1]);
        triangles.push_back(ring[2]);
    }
    return triangles;
}
