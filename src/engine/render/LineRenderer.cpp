/*
 * Turns a list of points into a triangle mesh for a line of varying width and colour. Collect does
 * the work each time the line is drawn: it drops coincident points, measures the distance along
 * the line, makes a station (position, normal, half width, u, colour) at each point, then builds
 * one quad between each two neighbours and a fan at either end. The results pass through member
 * buffers that are cleared and refilled on every call, so the steps must keep their order. AddCap
 * depends on Collect having set the builder and filled the quads first.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/PointBounds.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Sprite.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(LineRenderer)

void LineRenderer::SetPositionCount(int n) {
    // A negative count empties the line. Shrinking drops points from the end, and growing keeps
    // the existing ones.
    positions_.resize(static_cast<size_t>(std::max(0, n)));
}

// An index out of range gives a default point instead of reading past the list; SetPosition
// ignores such an index and does not grow the list.
Vector3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? positions_[static_cast<size_t>(i)] : Vector3{};
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i >= 0 && i < positionCount()) positions_[static_cast<size_t>(i)] = p;
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) {
    positions_.assign(points.begin(), points.end());
}

// Drops z, since the line is laid out in the x-y plane. The index is not checked, so callers must
// stay below positions_.size().
Vector2 LineRenderer::WorldPoint(size_t i) const {
    const Vector3 p = positions_[i];
    return useWorldSpace ? Vector2{p.x, p.y} : Vector2(transform().TransformPoint(p));
}

Bounds LineRenderer::bounds() const {
    // A line without points still has a place: a box of zero size at the object's position.
    if (positions_.empty()) return {transform().position(), {}};
    // Added one by one: clang 14 cannot compile libstdc++ 12's ranges (views::iota).
    PointBounds b;
    for (size_t i = 0; i < positions_.size(); ++i)
        b.Add(WorldPoint(i));
    // Adding the larger full width to the size puts half of it on each side of the points: a width
    // of 0.2 widens the box by 0.1 each way.
    const float pad = std::max(startWidth, endWidth) * widthMultiplier;
    return {{b.center().x, b.center().y, 0}, {b.size().x + pad, b.size().y + pad, 0}};
}

// Adds a half disc as a triangle fan around `center`, bulging towards `dir`, which must be a unit
// vector pointing out of the line. The whole cap takes a single texture point, `u` and the middle
// of the sprite's v range, so it has one flat tone.
void LineRenderer::AddCap(Vector2 center, Vector2 dir, float halfWidth, Color color, float u) {
    if (numCapVertices <= 0 || halfWidth <= 0) return;
    const Vector2 normal{-dir.y, dir.x};
    const auto base = static_cast<std::uint32_t>(verts_.size());
    const float v = sprite ? (sprite->v0() + sprite->v1()) / 2 : 0.5f;
    auto put = [&](Vector2 w) {
        Vector2 s = builder_->toScreen().Apply(w);
        verts_.push_back({s.x, s.y, u, v, color});
    };
    put(center);
    // The angle runs from +normal through `dir` to -normal, so the first and last rim points meet
    // the corners of the line's end. With numCapVertices 1 the angles are 0, 90 and 180 degrees:
    // three rim points and two triangles.
    for (int k = 0; k <= numCapVertices + 1; ++k) {
        const float a = Mathf::PI * static_cast<float>(k) / static_cast<float>(numCapVertices + 1);
        put(center + (normal * std::cos(a) + dir * std::sin(a)) * halfWidth);
    }
    for (int k = 0; k <= numCapVertices; ++k) {
        indices_.push_back(base);
        indices_.push_back(base + 1 + static_cast<std::uint32_t>(k));
        indices_.push_back(base + 2 + static_cast<std::uint32_t>(k));
    }
}

void LineRenderer::Collect(DrawListBuilder& b) {
    builder_ = &b;
    world_.clear();
    for (size_t i = 0; i < positions_.size(); ++i) {
        Vector2 p = WorldPoint(i);
        // Points closer than about 0.00001 units to the last one kept are skipped, because a
        // segment without length has no direction to take a normal from.
        if (world_.empty() || (p - world_.back()).sqrMagnitude() > 1e-10f) world_.push_back(p);
    }
    if (world_.size() < 2) return;
    // Distance from the start to each point: (0,0), (3,0), (3,4) gives 0, 3, 7.
    along_.assign(1, 0.0f);
    for (size_t i = 1; i < world_.size(); ++i)
        along_.push_back(along_.back() + Vector2::Distance(world_[i - 1], world_[i]));
    const float total = along_.back();
    const Texture* tex = sprite && sprite->texture() ? sprite->texture().get() : nullptr;
    const bool tile = tex && textureMode == LineTextureMode::Tile;
    const float aspect =
        sprite && sprite->rect().height > 0 ? sprite->rect().width / sprite->rect().height : 1.0f;
    // Length of line covered by one copy of the picture. A width of 0.5 with a 64x32 sprite
    // (aspect 2) gives 1 unit; the lower limit keeps a zero width from causing a division by zero
    // below.
    const float tileLength = std::max(1e-4f, startWidth * widthMultiplier * aspect);

    stations_.clear();
    for (size_t i = 0; i < world_.size(); ++i) {
        const Vector2 in = i > 0 ? (world_[i] - world_[i - 1]).normalized() : Vector2{};
        const Vector2 out = i + 1 < world_.size() ? (world_[i + 1] - world_[i]).normalized() : in;
        // The sum of both directions halves the corner's angle; the end points have one direction
        // and use it twice. When the line doubles back on itself the sum is zero, so the outgoing
        // direction stands in.
        Vector2 tangent = (i > 0 ? in : out) + out;
        tangent = tangent.sqrMagnitude() > 1e-8f ? tangent.normalized() : out;
        const Vector2 normal{-tangent.y, tangent.x};
        const Vector2 segNormal{-out.y, out.x};
        // Mitred corners, limited so that sharp turns do not throw spikes.
        const float miter = 1.0f / std::max(0.5f, std::fabs(Vector2::Dot(normal, segNormal)));
        // Width and colour follow the distance, not the point's index: in the 0, 3, 7 example the
        // middle point is at 3/7, not at one half.
        const float t = total > 0 ? along_[i] / total : 0;
        const float half = Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier * 0.5f;
        const float u = tile ? along_[i] / tileLength : t;
        const Color c = Color::Lerp(startColor, endColor, t);
        if (tile && !stations_.empty()) {
            // Split at every tile boundary: textures do not repeat by themselves.
            const Station prev = stations_.back();
            // Adds a station at each whole u strictly between the two points: from 0.5 to 2.25
            // that is 1 and 2. `prev` is a copy because push_back may move the stations in memory.
            for (float k = std::floor(prev.u) + 1; k < u; k += 1) {
                const float f = (k - prev.u) / (u - prev.u);
                stations_.push_back({Vector2::Lerp(prev.pos, world_[i], f), segNormal,
                                     Mathf::LerpUnclamped(prev.halfWidth, half * miter, f), k,
                                     Color::Lerp(prev.color, c, f)});
            }
        }
        stations_.push_back({world_[i], normal, half * miter, u, c});
    }

    verts_.clear();
    indices_.clear();
    const float su0 = sprite ? sprite->u0() : 0, su1 = sprite ? sprite->u1() : 1;
    const float sv0 = sprite ? sprite->v0() : 0, sv1 = sprite ? sprite->v1() : 1;
    const Affine2D& m = b.toScreen();
    for (size_t i = 0; i + 1 < stations_.size(); ++i) {
        const Station& a = stations_[i];
        const Station& c = stations_[i + 1];
        float ua = a.u, uc = c.u;
        if (tile) {
            // Brings u back into a single copy of the picture: a piece from 2 to 2.25 becomes 0 to
            // 0.25. The small addition makes a value rounded just under a whole number count as
            // that number.
            const float base = std::floor(std::min(ua, uc) + 1e-4f);
            ua -= base;
            uc -= base;
        }
        ua = su0 + (su1 - su0) * ua;
        uc = su0 + (su1 - su0) * uc;
        // Each piece has four vertices of its own, because at a tile boundary the same spot needs
        // u 1 for the piece before it and 0 for the one after.
        const auto base = static_cast<std::uint32_t>(verts_.size());
        const Vector2 p0 = m.Apply(a.pos + a.normal * a.halfWidth);
        const Vector2 p1 = m.Apply(c.pos + c.normal * c.halfWidth);
        const Vector2 p2 = m.Apply(c.pos - c.normal * c.halfWidth);
        const Vector2 p3 = m.Apply(a.pos - a.normal * a.halfWidth);
        verts_.push_back({p0.x, p0.y, ua, sv0, a.color});
        verts_.push_back({p1.x, p1.y, uc, sv0, c.color});
        verts_.push_back({p2.x, p2.y, uc, sv1, c.color});
        verts_.push_back({p3.x, p3.y, ua, sv1, a.color});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            indices_.push_back(base + k);
    }
    const Station& first = stations_.front();
    const Station& last = stations_.back();
    // Both directions point away from the line, as AddCap expects. At least two distinct points
    // remain here, so neither is zero.
    const Vector2 startDir = (world_[0] - world_[1]).normalized();
    const Vector2 endDir = (world_.back() - world_[world_.size() - 2]).normalized();
    const float uMid = (su0 + su1) / 2;
    AddCap(first.pos, startDir, first.halfWidth, first.color, uMid);
    AddCap(last.pos, endDir, last.halfWidth, last.color, uMid);
    b.Mesh(this, tex, verts_.data(), static_cast<std::uint32_t>(verts_.size()), indices_.data(),
           static_cast<std::uint32_t>(indices_.size()));
}

void LineRenderer::Serialize(Fields& f) {
    std::string spriteName;
    // "width" and "color" are shorthands that set both ends. The negative starting values mean
    // "not given", and because the shorthands are applied after the separate fields, they win over
    // them.
    float width = -1;
    Color color{-1, -1, -1, -1};
    f("positions", positions_)("startWidth", startWidth)("endWidth", endWidth)(
        "widthMultiplier", widthMultiplier)("startColor", startColor)("endColor", endColor)(
        "useWorldSpace", useWorldSpace)("numCapVertices", numCapVertices)("sprite", spriteName)(
        "textureMode", textureMode)("width", width)("color", color);
    // Every cap is built again each frame the line is drawn.
    if (numCapVertices < 0 || numCapVertices > kMaxCapVertices)
        f.Fail("numCapVertices", "must be from 0 to " + std::to_string(kMaxCapVertices));
    if (width >= 0) SetWidth(width);
    if (color.a >= 0) SetColor(color);
    if (!spriteName.empty()) sprite = Sprite::Load(spriteName);
    SerializeRenderer(f);
}

}  // namespace engine
