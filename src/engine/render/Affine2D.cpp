/*
 * Builds, composes and inverts 2D maps, with TRS() supplying the matrix for each level of a
 * transform chain.
 */
#include "engine/render/Affine2D.h"

#include "engine/Transform.h"

namespace engine {

Affine2D Affine2D::TRS(Vector2 position, float degrees, Vector2 scale) {
    const float r = degrees * Mathf::Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine2D Affine2D::FromTransform(const Transform& t) {
    Vector3 p = t.localPosition();
    Vector3 s = t.localScale();
    Affine2D m = TRS({p.x, p.y}, t.localRotation(), {s.x, s.y});
    // Going outward from the child, each parent map multiplies on the left, so it applies after
    // the levels below it.
    for (Transform* par = t.parent(); par; par = par->parent()) {
        Vector3 pp = par->localPosition();
        Vector3 ps = par->localScale();
        m = TRS({pp.x, pp.y}, par->localRotation(), {ps.x, ps.y}) * m;
    }
    return m;
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    // A zero scale on either axis cannot be undone, so the result is the identity.
    if (std::fabs(det) < 1e-12f) return {};
    const float id = 1.0f / det;
    Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

}  // namespace engine
