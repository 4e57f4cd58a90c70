/*
 * Keeps a triangulated shape in local space and turns it into a textured mesh for drawing. Changes
 * to shape, sprite or texture mode only raise dirty_; the next Collect runs Rebuild once, then
 * maps the stored mesh to the screen on each call. Colour is applied in Collect and needs no
 * rebuild. An empty mesh is the sign that there is nothing to draw.
 */
#include "engine/render/PolygonRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/PointBounds.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/PolygonClipper.h"
#include "engine/render/Sprite.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(PolygonRenderer)

namespace {
/// The pieces of a tiled cut, shared by every polygon (drawing runs on the main thread): a shape
/// that changes in play (a wave) is cut again without allocating.
struct CutLists {
    std::vector<DrawVertex> in, out, scratch;
};
CutLists& Cut() {
    static CutLists lists;
    return lists;
}
}  // namespace

// Indices are not checked here; Rebuild does that before using them.
void PolygonRenderer::SetPolygon(std::vector<Vector2> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    dirty_ = true;
}

void PolygonRenderer::SetPolygon(std::span<const Vector2> vertices,
                                 std::span<const int> triangles) {
    vertices_.assign(vertices.begin(), vertices.end());
    triangles_.assign(triangles.begin(), triangles.end());
    dirty_ = true;
}

void PolygonRenderer::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    // The mesh stores the sprite's texture coordinates, and tiles take their size from it, so a
    // new sprite means a new mesh.
    dirty_ = true;
}

void PolygonRenderer::SetTextureMode(PolygonTextureMode m) {
    textureMode_ = m;
    dirty_ = true;
}

Bounds PolygonRenderer::bounds() const {
    if (vertices_.empty()) return {transform().position(), {}};
    const Affine2D m = Affine2D::FromTransform(transform());
    // Transforms every vertex rather than the local box's corners, which keeps the box tight when
    // the object is rotated. It reads vertices_, so it does not depend on a rebuild.
    const PointBounds b = PointBounds::Of(vertices_, [&m](Vector2 v) { return m.Apply(v); });
    return {{b.center().x, b.center().y, 0}, {b.size().x, b.size().y, 0}};
}

void PolygonRenderer::Rebuild() {
    // Cleared before the early returns, so a shape that yields no mesh is not tried again every
    // frame.
    dirty_ = false;
    mesh_.clear();
    meshIndices_.clear();
    if (vertices_.empty()) return;
    const PointBounds box = PointBounds::Of(vertices_);
    const Vector2 lo = box.min, hi = box.max;
    const float su0 = sprite_ ? sprite_->u0() : 0, su1 = sprite_ ? sprite_->u1() : 1;
    const float sv0 = sprite_ ? sprite_->v0() : 0, sv1 = sprite_ ? sprite_->v1() : 1;
    const bool valid = [&] {
        for (int i : triangles_)
            if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) return false;
        return true;
    }();
    // One bad index drops the whole polygon: the mesh stays empty and Collect submits nothing.
    if (!valid) return;
    if (!sprite_ || textureMode_ == PolygonTextureMode::Stretch) {
        // The minimum size avoids dividing by zero when all points share an x or y.
        const Vector2 size{std::max(hi.x - lo.x, 1e-6f), std::max(hi.y - lo.y, 1e-6f)};
        for (const Vector2& v : vertices_) {
            const float fx = (v.x - lo.x) / size.x, fy = (v.y - lo.y) / size.y;
            // v runs against y: the lowest point gets sv1 and the highest sv0. In a box from x 2
            // to 6, a point at x 3 gets fx 0.25.
            mesh_.push_back({v, su0 + (su1 - su0) * fx, sv1 - (sv1 - sv0) * fy});
        }
        for (int i : triangles_)
            meshIndices_.push_back(static_cast<std::uint32_t>(i));
        return;
    }
    // Tiled: cut every triangle by the grid of tiles, so each piece maps into one copy of the
    // picture.
    const Vector2 tile = sprite_->size();
    if (tile.x <= 0 || tile.y <= 0) return;
    auto& [in, out, scratch] = Cut();
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        Vector2 a = vertices_[static_cast<size_t>(triangles_[t])];
        Vector2 b = vertices_[static_cast<size_t>(triangles_[t + 1])];
        Vector2 c = vertices_[static_cast<size_t>(triangles_[t + 2])];
        const Vector2 corners[3] = {a, b, c};
        const PointBounds box = PointBounds::Of(corners);
        // The grid starts at the local origin, not at the shape's box, so the pattern lines up
        // across triangles. With tiles 2 wide, a triangle from x -1 to 3 gives tx0 -1 and tx1 2,
        // so columns -1, 0 and 1 are cut.
        const float tx0 = std::floor(box.min.x / tile.x);
        const float tx1 = std::ceil(box.max.x / tile.x);
        const float ty0 = std::floor(box.min.y / tile.y);
        const float ty1 = std::ceil(box.max.y / tile.y);
        for (float ty = ty0; ty < ty1; ty += 1) {
            for (float tx = tx0; tx < tx1; tx += 1) {
                const Vector2 cell[4] = {{tx * tile.x, ty * tile.y},
                                         {(tx + 1) * tile.x, ty * tile.y},
                                         {(tx + 1) * tile.x, (ty + 1) * tile.y},
                                         {tx * tile.x, (ty + 1) * tile.y}};
                in = {DrawVertex{a.x, a.y, 0, 0, {}}, DrawVertex{b.x, b.y, 0, 0, {}},
                      DrawVertex{c.x, c.y, 0, 0, {}}};
                PolygonClipper::Clip(in.data(), 3, cell, 4, out, scratch);
                if (out.empty()) continue;
                // Pieces share no vertices: a point on a tile border needs one edge of the picture
                // for one tile and the opposite edge for its neighbour.
                const auto base = static_cast<std::uint32_t>(mesh_.size());
                for (const DrawVertex& v : out) {
                    // At x 3 with tiles 2 wide, column 1 gives 1.5 - 1 = 0.5. The clamp stops
                    // rounding at a cut edge from reaching outside the sprite's part of the
                    // texture.
                    const float fx = std::clamp(v.x / tile.x - tx, 0.0f, 1.0f);
                    const float fy = std::clamp(v.y / tile.y - ty, 0.0f, 1.0f);
                    mesh_.push_back({{v.x, v.y}, su0 + (su1 - su0) * fx, sv1 - (sv1 - sv0) * fy});
                }
                // A convex piece is split as a fan from its first vertex: five vertices give
                // (0,1,2), (0,2,3) and (0,3,4). Fewer than three give no triangle.
                for (std::uint32_t k = 1; k + 1 < out.size(); ++k) {
                    meshIndices_.push_back(base);
                    meshIndices_.push_back(base + k);
                    meshIndices_.push_back(base + k + 1);
                }
            }
        }
    }
}

void PolygonRenderer::Collect(DrawListBuilder& b) {
    if (dirty_) Rebuild();
    if (meshIndices_.empty() || color_.a <= 0) return;
    // The object's transform applies first, then the view, so moving the object or camera leaves
    // the local mesh valid.
    const Affine2D m = b.toScreen() * Affine2D::FromTransform(transform());
    screen_.clear();
    for (const LocalVertex& v : mesh_) {
        const Vector2 p = m.Apply(v.pos);
        screen_.push_back({p.x, p.y, v.u, v.v, color_});
    }
    const Texture* tex = sprite_ && sprite_->texture() ? sprite_->texture().get() : nullptr;
    b.Mesh(this, tex, screen_.data(), static_cast<std::uint32_t>(screen_.size()),
           meshIndices_.data(), static_cast<std::uint32_t>(meshIndices_.size()));
}

void PolygonRenderer::Serialize(Fields& f) {
    std::string spriteName;
    f("vertices", vertices_)("triangles", triangles_)("color", color_)("sprite", spriteName)(
        "textureMode", textureMode_);
    for (int i : triangles_)
        if (i < 0 || static_cast<size_t>(i) >= vertices_.size())
            f.Fail("triangles", "index " + std::to_string(i) + " is outside the vertex list");
    if (!spriteName.empty()) sprite_ = Sprite::Load(spriteName);
    // The fields are filled directly, not through the setters, so the flag has to be raised here.
    dirty_ = true;
    SerializeRenderer(f);
}

}  // namespace engine
