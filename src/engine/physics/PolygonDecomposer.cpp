/*
 * Cuts an outline into convex, counter-clockwise pieces in stages that rely on each other. Clean
 * welds duplicates and drops straight corners, SelfCrossing rejects outlines that ear clipping
 * can't handle, and the winding is made counter-clockwise so that a positive Cross means a convex
 * corner. Ears are then clipped into triangles, and neighbouring pieces are merged while the union
 * stays convex and small enough. Pieces are held as indices into the cleaned points until the end,
 * so shared edges are matched by number and not by comparing floats.
 */
#include "engine/physics/PolygonDecomposer.h"
#include "engine/PointBounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Corners no farther apart than this count as one; it is squared where it is compared with squared
// distances.
constexpr float kWeld = 1e-5f;

// Twice the signed area of triangle o, a, b: positive for a left turn, zero when the points are in
// line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// Tolerance for "straight" corners, relative to the outline's size.
float Flatness(const std::vector<Vector2>& pts) {
    const Vector2 size = PointBounds::Of(pts).size();
    const float extent = std::max(size.x, size.y);
    // Cross yields an area, so the tolerance grows with the square of the size: an extent of 10
    // gives 1e-4.
    return 1e-6f * extent * extent;
}

// Returns at least three corners, or an empty list when the outline collapses.
std::vector<Vector2> Clean(const std::vector<Vector2>& outline) {
    std::vector<Vector2> pts;
    for (Vector2 p : outline)
        if (pts.empty() || (p - pts.back()).sqrMagnitude() > kWeld * kWeld) pts.push_back(p);
    // An outline may be closed by repeating its first corner at the end; that copy is removed
    // here.
    while (pts.size() > 1 && (pts.front() - pts.back()).sqrMagnitude() <= kWeld * kWeld)
        pts.pop_back();
    if (pts.size() < 3) return {};
    const float flat = Flatness(pts);
    // Drop straight-through corners until none are left.
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const Vector2 prev = pts[(i + pts.size() - 1) % pts.size()];
            const Vector2 next = pts[(i + 1) % pts.size()];
            // The dot product limits this to corners where the path keeps going forward: (0,0),
            // (1,0), (2,0) loses its middle point, while a spike that doubles back has a negative
            // dot product and stays.
            if (std::fabs(Cross(prev, pts[i], next)) <= flat &&
                Vector2::Dot(pts[i] - prev, next - pts[i]) >= 0) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                // Looks at the corner that moved into this slot. At index 0 the unsigned value
                // wraps, and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (pts.size() < 3) return {};
    return pts;
}

// Expects a counter-clockwise triangle. Points on its border count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Expects a counter-clockwise loop of indices into `pts`. Right turns within `flat` are tolerated,
// so rounding doesn't make a nearly straight corner concave.
bool ConvexLoop(const std::vector<Vector2>& pts, const std::vector<int>& loop, float flat) {
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        if (Cross(pts[static_cast<size_t>(loop[i])], pts[static_cast<size_t>(loop[(i + 1) % n])],
                  pts[static_cast<size_t>(loop[(i + 2) % n])]) < -flat)
            return false;
    }
    return true;
}

/// True when two edges that are not neighbours cross or touch.
bool SelfCrossing(const std::vector<Vector2>& pts) {
    const size_t n = pts.size();
    auto side = [](Vector2 a, Vector2 b, Vector2 p) {
        const float c = Cross(a, b, p);
        return c > 0 ? 1 : (c < 0 ? -1 : 0);
    };
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % n];
        // Starting two edges on skips the neighbour, which shares a corner with this edge, and
        // tests each pair once.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // the closing edge meets the first one
            const Vector2 c = pts[j], d = pts[(j + 1) % n];
            const int sc = side(a, b, c), sd = side(a, b, d);
            if (sc == 0 && sd == 0) {
                // On one line: they cross only if they overlap.
                const bool useX = std::fabs(b.x - a.x) >= std::fabs(b.y - a.y);
                // Compares the edges along the axis on which the first is longer, so a vertical
                // edge doesn't shrink to a point.
                const float a0 = useX ? a.x : a.y, a1 = useX ? b.x : b.y;
                const float c0 = useX ? c.x : c.y, c1 = useX ? d.x : d.y;
                // Touching ends count as overlap: spans 0..2 and 2..3 give 2 <= 2.
                if (std::max(std::min(a0, a1), std::min(c0, c1)) <=
                    std::min(std::max(a0, a1), std::max(c0, c1)))
                    return true;
                continue;
            }
            // Each edge must have its ends on opposite sides of the other's line. A zero means an
            // end lies on that line, so touching counts as crossing.
            if (sc * sd <= 0 && side(c, d, a) * side(c, d, b) <= 0) return true;
        }
    }
    return false;
}

/// The union of two pieces that share the edge i->j (in `a`) and j->i (in `b`).
std::vector<int> Merge(const std::vector<int>& a, size_t ka, const std::vector<int>& b, size_t kb) {
    // For a = {0,1,2} with ka = 2 and b = {0,2,3} with kb = 0, the shared edge is 2->0. The first
    // loop yields 0, 1, 2 and the second adds 3, giving {0,1,2,3}.
    std::vector<int> out;
    const size_t na = a.size(), nb = b.size();
    for (size_t s = 0; s < na; ++s)
        out.push_back(a[(ka + 1 + s) % na]);  // j ... i
    for (size_t s = 2; s < nb; ++s)
        out.push_back(b[(kb + s) % nb]);  // after i, up to before j
    return out;
}
}  // namespace

float PolygonDecomposer::SignedArea2(const std::vector<Vector2>& polygon) {
    float sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // Shoelace sum; a counter-clockwise unit square gives 2.
        sum += a.x * b.y - a.y * b.x;
    }
    return sum;
}

bool PolygonDecomposer::IsConvex(const std::vector<Vector2>& polygon) {
    if (polygon.size() < 3) return false;
    const float sign = SignedArea2(polygon) >= 0 ? 1.0f : -1.0f;
    std::vector<int> loop(polygon.size());
    for (size_t i = 0; i < loop.size(); ++i)
        loop[i] = static_cast<int>(i);
    if (sign > 0) return ConvexLoop(polygon, loop, Flatness(polygon));
    // ConvexLoop reads left turns as convex, so a clockwise outline is walked backwards.
    std::vector<Vector2> reversed(polygon.rbegin(), polygon.rend());
    return ConvexLoop(reversed, loop, Flatness(polygon));
}

// The L-shape (0,0), (2,0), (2,1), (1,1), (1,2), (0,2) is clipped into four triangles, which merge
// into two quads with corners 0-1-2-3 and 5-0-3-4.
std::vector<std::vector<Vector2>> PolygonDecomposer::Decompose(const std::vector<Vector2>& outline,
                                                               int maxVertices,
                                                               std::string* error) {
    maxVertices = std::max(maxVertices, 3);
    std::vector<Vector2> pts = Clean(outline);
    // Too few corners is not reported through `error`; the caller just gets no pieces.
    if (pts.empty()) return {};
    if (SelfCrossing(pts)) {
        if (error) *error = "the outline crosses itself";
        return {};
    }
    if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
    const float flat = Flatness(pts);

    std::vector<std::vector<int>> pieces;
    std::vector<int> all(pts.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    if (static_cast<int>(pts.size()) <= maxVertices && ConvexLoop(pts, all, flat)) {
        pieces.push_back(all);
    } else {
        // Ear clipping.
        std::vector<int> ring = all;
        // Every pass removes one corner or leaves the loop, so it ends.
        while (ring.size() > 3) {
            bool clipped = false;
            const size_t n = ring.size();
            for (size_t i = 0; i < n; ++i) {
                const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
                const Vector2 a = pts[static_cast<size_t>(ia)], b = pts[static_cast<size_t>(ib)],
                              c = pts[static_cast<size_t>(ic)];
                if (Cross(a, b, c) <= flat) continue;  // reflex or straight corner
                bool empty = true;
                for (int k : ring) {
                    if (k == ia || k == ib || k == ic) continue;
                    const Vector2 p = pts[static_cast<size_t>(k)];
                    // A different corner at the same position would pass the border-inclusive test
                    // and block this ear.
                    if (p == a || p == b || p == c) continue;
                    if (InTriangle(p, a, b, c)) {
                        empty = false;
                        break;
                    }
                }
                if (!empty) continue;
                pieces.push_back({ia, ib, ic});
                ring.erase(ring.begin() + static_cast<long>(i));
                clipped = true;
                // The erase makes `n` and the indices stale, so the search starts again on the
                // shorter ring.
                break;
            }
            if (clipped) continue;
            // Clipping can leave a straight corner behind; it carries no area.
            for (size_t i = 0; i < n && !clipped; ++i) {
                const Vector2 a = pts[static_cast<size_t>(ring[(i + n - 1) % n])];
                const Vector2 b = pts[static_cast<size_t>(ring[i])];
                const Vector2 c = pts[static_cast<size_t>(ring[(i + 1) % n])];
                if (std::fabs(Cross(a, b, c)) <= flat) {
                    ring.erase(ring.begin() + static_cast<long>(i));
                    clipped = true;
                }
            }
            if (!clipped) {
                if (error) *error = "the outline could not be cut into convex pieces";
                // The ring still has more than three corners and is left out, but triangles
                // already cut are merged and returned along with the error.
                break;
            }
        }
        if (ring.size() == 3 &&
            Cross(pts[static_cast<size_t>(ring[0])], pts[static_cast<size_t>(ring[1])],
                  pts[static_cast<size_t>(ring[2])]) > flat)
            pieces.push_back(ring);

        // Merge neighbours across shared diagonals while the result stays convex.
        bool merged = true;
        while (merged) {
            merged = false;
            for (size_t p = 0; p < pieces.size() && !merged; ++p) {
                for (size_t q = p + 1; q < pieces.size() && !merged; ++q) {
                    const auto& A = pieces[p];
                    const auto& B = pieces[q];
                    // Joining along one edge drops two duplicate corners: 5 + 5 - 2 = 8 fits a
                    // limit of 8, while 6 + 5 - 2 = 9 does not.
                    if (A.size() + B.size() - 2 > static_cast<size_t>(maxVertices)) continue;
                    for (size_t ka = 0; ka < A.size() && !merged; ++ka) {
                        const int i = A[ka], j = A[(ka + 1) % A.size()];
                        for (size_t kb = 0; kb < B.size(); ++kb) {
                            // Both pieces run counter-clockwise, so a shared edge appears in
                            // opposite directions.
                            if (B[kb] != j || B[(kb + 1) % B.size()] != i) continue;
                            std::vector<int> u = Merge(A, ka, B, kb);
                            if (ConvexLoop(pts, u, flat)) {
                                pieces[p] = std::move(u);
                                // Erasing shifts the later pieces, so `merged` ends all the scans
                                // and the outer loop starts over.
                                pieces.erase(pieces.begin() + static_cast<long>(q));
                                merged = true;
                            }
                            break;
                        }
                    }
                }
            }
        }
    }

    std::vector<std::vector<Vector2>> out;
    out.reserve(pieces.size());
    for (const auto& piece : pieces) {
        std::vector<Vector2> poly;
        poly.reserve(piece.size());
        for (int k : piece)
            poly.push_back(pts[static_cast<size_t>(k)]);
        out.push_back(std::move(poly));
    }
    return out;
}

}  // namespace engine
