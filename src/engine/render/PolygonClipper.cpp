/*
 * Cuts a convex polygon by each edge of a convex clip area in turn. The output of one edge is the
 * input of the next, with the two buffers swapped in between, and the loop ends early once nothing
 * is left.
 */
#include "engine/render/PolygonClipper.h"

namespace engine {

namespace {
DrawVertex Lerp(const DrawVertex& a, const DrawVertex& b, float t) {
    DrawVertex r;
    r.x = a.x + (b.x - a.x) * t;
    r.y = a.y + (b.y - a.y) * t;
    r.u = a.u + (b.u - a.u) * t;
    r.v = a.v + (b.v - a.v) * t;
    r.color = Color::Lerp(a.color, b.color, t);
    return r;
}
}  // namespace

void PolygonClipper::Clip(const DrawVertex* in, std::size_t n, const Vector2* clip, std::size_t m,
                          std::vector<DrawVertex>& out, std::vector<DrawVertex>& scratch) {
    // `in` must not point into `out`, which is overwritten here.
    out.assign(in, in + n);
    if (m < 3) {
        out.clear();
        return;
    }
    float area = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const Vector2& p = clip[i];
        const Vector2& q = clip[(i + 1) % m];
        area += p.x * q.y - q.x * p.y;
    }
    // The sign of the doubled area gives the winding; multiplying by it makes inside positive for
    // both directions.
    const float sign = area >= 0 ? 1.0f : -1.0f;
    for (std::size_t e = 0; e < m && !out.empty(); ++e) {
        const Vector2 a = clip[e];
        const Vector2 b = clip[(e + 1) % m];
        const Vector2 edge = b - a;
        auto side = [&](const DrawVertex& v) {
            return sign * (edge.x * (v.y - a.y) - edge.y * (v.x - a.x));
        };
        scratch.clear();
        const std::size_t count = out.size();
        for (std::size_t i = 0; i < count; ++i) {
            const DrawVertex& cur = out[i];
            const DrawVertex& next = out[(i + 1) % count];
            const float sc = side(cur), sn = side(next);
            if (sc >= 0) scratch.push_back(cur);
            // The edge crosses the line, so the distances differ in sign and sc - sn is not zero:
            // 3 and -1 cut at 0.75.
            if ((sc >= 0) != (sn >= 0)) scratch.push_back(Lerp(cur, next, sc / (sc - sn)));
        }
        out.swap(scratch);
    }
    if (out.size() < 3) out.clear();
}

}  // namespace engine
