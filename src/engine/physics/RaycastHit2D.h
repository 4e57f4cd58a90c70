#pragma once
// A hit returned by ray, line and shape casts. `collider` is null when nothing was hit.
#include "engine/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;       ///< where the ray (or the cast shape) first touches the collider
    Vector2 normal;      ///< surface normal at the hit, pointing back towards the caster
    Vector2 centroid;    ///< ray: the point; shape casts: the shape's centre at the hit
    float distance = 0;  ///< from the origin along the direction
    float fraction = 0;  ///< distance divided by the cast length

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
