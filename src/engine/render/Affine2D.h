#pragma once
// A 2D affine map (rotation, scale, translation), composed once per renderer per frame so that
// corners are mapped without walking the transform chain for every point.
#include "engine/Math.h"

namespace engine {

class Transform;

struct Affine2D {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Local-to-world map of a transform (through every parent).
    static Affine2D FromTransform(const Transform& t);
    static Affine2D TRS(Vector2 position, float degrees, Vector2 scale);

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// this ∘ o: applies o first.
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2D Inverse() const;
};

}  // namespace engine
