#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/PointBounds.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Sprite.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(SpriteRenderer)

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    if (sprite_ && !sizeSet_) size_ = sprite_->size();
}

Vector2 SpriteRenderer::size() const {
    if (drawMode_ == SpriteDrawMode::Simple && sprite_) return sprite_->size();
    return size_;
}

Rect SpriteRenderer::LocalRect() const {
    const Vector2 s = size();
    const Vector2 p = sprite_ ? sprite_->pivot() : Vector2{0.5f, 0.5f};
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Affine2D SpriteRenderer::WorldMap() const {
    const Affine2D m = Affine2D::FromTransform(transform());
    if (!upright_) return m;
    // The lengths of the mapped axes are the scale; a mirrored map stays mirrored in x.
    const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    const bool mirrored = m.a * m.d - m.b * m.c < 0;
    return {mirrored ? -sx : sx, 0, 0, sy, m.tx, m.ty};
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) {
        Vector3 p = transform().position();
        return {p, {0, 0, 0}};
    }
    // The object's own turn counts here even when upright: the box of the turned picture holds
    // the upright one, and what is "in view" (which the game asks, e.g. a colour bomb's reach)
    // does not change with the way it is drawn.
    const Affine2D m = Affine2D::FromTransform(transform());
    const Rect r = LocalRect();
    const Vector2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}),
                          m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMin(), r.yMax()})};
    const PointBounds b = PointBounds::Of(c);
    return {{b.center().x, b.center().y, transform().position().z}, {b.size().x, b.size().y, 0}};
}

void SpriteRenderer::Collect(DrawListBuilder& b) {
    if (!sprite_ || !sprite_->texture() || color_.a <= 0) return;
    const Affine2D m = b.toScreen() * WorldMap();
    const Rect r = LocalRect();
    const float fx = flipX_ ? -1.0f : 1.0f, fy = flipY_ ? -1.0f : 1.0f;
    // Picture corner (in local units, y up) to screen; flipping mirrors about the object's origin.
    auto at = [&](float x, float y) { return m.Apply({x * fx, y * fy}); };
    const Texture* tex = sprite_->texture().get();
    const float u0 = sprite_->u0(), u1 = sprite_->u1(), v0 = sprite_->v0(), v1 = sprite_->v1();
    const SpriteBorder border = sprite_->border();
    if (drawMode_ == SpriteDrawMode::Simple || border.IsZero()) {
        const Vector2 c[4] = {at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()),
                              at(r.xMax(), r.yMin()), at(r.xMin(), r.yMin())};
        b.Quad(this, tex, nullptr, c, u0, v0, u1, v1, color_);
        return;
    }
    // Nine quads: the borders keep their size (shrunk evenly when the panel is smaller).
    const SpriteBorder fit = border.FittedInto(sprite_->pixelsPerUnit(), r.width, r.height);
    const float bl = fit.left, br = fit.right, bb = fit.bottom, bt = fit.top;
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.yMax(), r.yMax() - bt, r.yMin() + bb, r.yMin()};  // top to bottom
    const float us[4] = {u0, u0 + border.left / tw, u1 - border.right / tw, u1};
    const float vs[4] = {v0, v0 + border.top / th, v1 - border.bottom / th, v1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row] <= ys[row + 1]) continue;
            const Vector2 c[4] = {at(xs[col], ys[row]), at(xs[col + 1], ys[row]),
                                  at(xs[col + 1], ys[row + 1]), at(xs[col], ys[row + 1])};
            b.Quad(this, tex, nullptr, c, us[col], vs[row], us[col + 1], vs[row + 1], color_);
        }
    }
}

void SpriteRenderer::Serialize(Fields& f) {
    std::string spriteName = sprite_ ? sprite_->name() : std::string();
    f("sprite", spriteName)("color", color_)("flipX", flipX_)("flipY", flipY_)(
        "drawMode", drawMode_)("upright", upright_);
    if (f.Has("size")) {
        f("size", size_);
        sizeSet_ = true;
    }
    SerializeRenderer(f);
    if (f.Has("sprite")) SetSprite(spriteName.empty() ? nullptr : Sprite::Load(spriteName));
}

}  // namespace engine
