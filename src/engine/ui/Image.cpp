/*
 * Turns an image's rectangle, sprite and fill settings into quads or a triangle fan for the draw
 * list. Collect is the entry point: it gets the colour from DrawColor and the rectangle from
 * DrawRect, then draws a single quad or passes on to CollectSliced or CollectRadial. Rectangles
 * are in local space with y up while texture v grows downwards, so the top edge pairs with v0.
 * Points go through ctx.toTarget just before they are handed to the builder.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(Image)

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform* rt = rectTransform();
    const Vector2 n = sprite_->nativeSize();
    rt->SetSizeWithCurrentAnchors(0, n.x);
    rt->SetSizeWithCurrentAnchors(1, n.y);
}

Rect Image::DrawRect() {
    Rect r = rectTransform()->rect();
    if (!preserveAspect || !sprite_ || type == Type::Sliced) return r;
    const Rect sr = sprite_->rect();
    // Besides skipping empty shapes, this keeps the divisions below away from zero.
    if (sr.width <= 0 || sr.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = sr.width / sr.height;
    // Too wide for the sprite: keep the height, narrow the width and share out the spare room by
    // the pivot. A square sprite in a 200 by 100 rectangle becomes 100 wide, moved right by 50 at
    // pivot x 0.5.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * rectTransform()->pivot().x;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * rectTransform()->pivot().y;
        r.height = h;
    }
    return r;
}

void Image::Collect(UiDrawContext& ctx) {
    const Color c = DrawColor(ctx.alpha);
    if (c.a <= 0) return;
    Rect r = DrawRect();
    if (r.width <= 0 || r.height <= 0) return;
    // A sliced image without a sprite or a border falls through to the single stretched quad.
    if (type == Type::Sliced && sprite_ && !sprite_->border().IsZero()) {
        CollectSliced(ctx, r, c);
        return;
    }
    float u0 = sprite_ ? sprite_->u0() : 0, u1 = sprite_ ? sprite_->u1() : 1;
    float v0 = sprite_ ? sprite_->v0() : 0, v1 = sprite_ ? sprite_->v1() : 1;
    if (type == Type::Filled) {
        if (fillAmount_ <= 0) return;
        if (fillMethod == FillMethod::Radial360) {
            // A full circle needs no wedge and falls through to the plain quad.
            if (fillAmount_ < 1) {
                CollectRadial(ctx, r, c);
                return;
            }
        } else if (fillMethod == FillMethod::Horizontal) {
            // The rectangle and the texture span shrink by the same share, so the sprite is
            // uncovered rather than squeezed. At width 80 and fill 0.25, origin 1 leaves the right
            // 20 units showing the right quarter of the sprite.
            const float w = r.width * fillAmount_, du = (u1 - u0) * fillAmount_;
            if (fillOrigin == 1) {
                r.x += r.width - w;
                u0 = u1 - du;
            } else {
                u1 = u0 + du;
            }
            r.width = w;
        } else {
            // Since v runs downwards, filling from the bottom keeps v1 and moves v0, while filling
            // from the top keeps v0 and moves v1.
            const float h = r.height * fillAmount_, dv = (v1 - v0) * fillAmount_;
            if (fillOrigin == 1) {
                r.y += r.height - h;
                v1 = v0 + dv;
            } else {
                v0 = v1 - dv;
            }
            r.height = h;
        }
    }
    const Affine2D& m = ctx.toTarget;
    const Vector2 corners[4] = {m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                                m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMin(), r.yMin()})};
    const Texture* tex = sprite_ && sprite_->texture() ? sprite_->texture().get() : nullptr;
    ctx.builder.Quad(this, tex, nullptr, corners, u0, v0, u1, v1, c);
}

void Image::CollectSliced(UiDrawContext& ctx, Rect r, Color c) {
    // The floor of 0.001 keeps a zero or negative multiplier out of the border scaling.
    const float k = sprite_->artScale() * std::max(pixelsPerUnitMultiplier, 1e-3f);
    const SpriteBorder b = sprite_->border();
    const SpriteBorder fit = b.FittedInto(k, r.width, r.height);
    const float bl = fit.left, br = fit.right, bb = fit.bottom, bt = fit.top;
    const Texture* tex = sprite_->texture().get();
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const float u0 = sprite_->u0(), u1 = sprite_->u1(), v0 = sprite_->v0(), v1 = sprite_->v1();
    // Grid lines run left to right and top to bottom. Positions use the fitted borders but texture
    // coordinates the original ones, so a corner keeps its own texels at any drawn size: a left
    // border of 8 in a texture 64 wide ends at u0 + 0.125.
    const float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.yMax(), r.yMax() - bt, r.yMin() + bb, r.yMin()};
    const float us[4] = {u0, u0 + b.left / tw, u1 - b.right / tw, u1};
    const float vs[4] = {v0, v0 + b.top / th, v1 - b.bottom / th, v1};
    const Affine2D& m = ctx.toTarget;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Cells with no width or height are skipped, as when one side has no border.
            if (xs[col + 1] <= xs[col] || ys[row] <= ys[row + 1]) continue;
            const Vector2 q[4] = {m.Apply({xs[col], ys[row]}), m.Apply({xs[col + 1], ys[row]}),
                                  m.Apply({xs[col + 1], ys[row + 1]}),
                                  m.Apply({xs[col], ys[row + 1]})};
            ctx.builder.Quad(this, tex, nullptr, q, us[col], vs[row], us[col + 1], vs[row + 1], c);
        }
    }
}

// A pie wedge from the centre: the boundary points of the start and end angles and every corner
// of the rectangle swept in between, fanned from the centre (the shape is star-shaped about it).
void Image::CollectRadial(UiDrawContext& ctx, Rect r, Color c) {
    const Vector2 center = r.center();
    const float hw = r.width / 2, hh = r.height / 2;
    // Angles measured clockwise from straight down (origin 0), in radians.
    static constexpr float kOriginAngle[4] = {0, 1.5f * Mathf::PI, Mathf::PI, 0.5f * Mathf::PI};
    // The double modulo brings any origin, negative ones included, into the table: -1 becomes 3.
    const float startAngle = kOriginAngle[((fillOrigin % 4) + 4) % 4];
    const float sweep = fillAmount_ * 2 * Mathf::PI;
    const float dir = fillClockwise ? 1.0f : -1.0f;
    auto direction = [&](float a) {
        // Clockwise from down: down (0,-1), left (-1,0), up (0,1), right (1,0).
        const float t = startAngle + dir * a;
        return Vector2{-std::sin(t), -std::cos(t)};
    };
    // The wedge is cut in the unit square and then stretched over the rectangle, so the filled
    // share of the area is the fill amount whatever the aspect.
    auto boundary = [&](Vector2 d) {
        // Stretches the direction until its larger component is 1, which is the edge of the unit
        // square. The diagonal (-0.71, -0.71) becomes (-1, -1), the lower left corner.
        const float t = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
        return Vector2{center.x + d.x * t * hw, center.y + d.y * t * hh};
    };
    const float u0 = sprite_ ? sprite_->u0() : 0, u1 = sprite_ ? sprite_->u1() : 1;
    const float v0 = sprite_ ? sprite_->v0() : 0, v1 = sprite_ ? sprite_->v1() : 1;
    // The buffers are members, so their capacity is reused from one draw to the next.
    verts_.clear();
    indices_.clear();
    auto put = [&](Vector2 p) {
        const float fx = (p.x - r.x) / r.width, fy = (p.y - r.y) / r.height;
        const Vector2 s = ctx.toTarget.Apply(p);
        verts_.push_back({s.x, s.y, u0 + (u1 - u0) * fx, v1 - (v1 - v0) * fy, c});
    };
    put(center);
    put(boundary(direction(0)));
    // Corners lie at the angles where the boundary turns; step through them in sweep order.
    const float q = Mathf::PI / 4;
    const float cornerAngles[4] = {q, 3 * q, 5 * q, 7 * q};
    // Corner angles are measured clockwise from down; shift them into this sweep's frame.
    float sorted[4];
    for (int i = 0; i < 4; ++i) {
        float rel = dir > 0 ? cornerAngles[i] - startAngle : startAngle - cornerAngles[i];
        // Wraps the angle into 0 to 2 pi; fmod keeps the sign of its input, hence the 4 pi added
        // first. Clockwise from the top, the corner at q lies at -3q, which wraps to 5q.
        rel = std::fmod(rel + 4 * Mathf::PI, 2 * Mathf::PI);
        sorted[i] = rel;
    }
    // Wrapping can break the order of the corners, and the fan needs them in sweep order.
    std::sort(sorted, sorted + 4);
    for (float rel : sorted)
        if (rel > 0 && rel < sweep) put(boundary(direction(rel)));
    put(boundary(direction(sweep)));
    // Vertex 0 is the centre, shared by each triangle. A quarter fill from the bottom has the
    // centre, start, one corner and end: four vertices, two triangles.
    for (std::uint32_t k = 1; k + 1 < verts_.size(); ++k) {
        indices_.push_back(0);
        indices_.push_back(k);
        indices_.push_back(k + 1);
    }
    const Texture* tex = sprite_ && sprite_->texture() ? sprite_->texture().get() : nullptr;
    ctx.builder.Mesh(this, tex, verts_.data(), static_cast<std::uint32_t>(verts_.size()),
                     indices_.data(), static_cast<std::uint32_t>(indices_.size()));
}

void Image::Serialize(Fields& f) {
    std::string spriteName = sprite_ ? sprite_->name() : std::string();
    SerializeGraphic(f);
    f("sprite", spriteName)("imageType", type)("fillMethod", fillMethod)("fillOrigin", fillOrigin)(
        "fillAmount", fillAmount_)("fillClockwise", fillClockwise)(
        "preserveAspect", preserveAspect)("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    // The field is written straight into fillAmount_, bypassing SetFillAmount, so the range is
    // enforced here.
    fillAmount_ = Mathf::Clamp01(fillAmount_);
    // Without a sprite field the current sprite stays; an empty name removes it.
    if (f.Has("sprite")) sprite_ = spriteName.empty() ? nullptr : Sprite::Load(spriteName);
}

}  // namespace engine
