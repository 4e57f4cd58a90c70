#pragma once
// One point of contact between two colliders, as seen by the collider receiving the callback.
#include "engine/Math.h"

namespace engine {

struct ContactPoint2D {
    Vector2 point;            ///< world position of the contact
    Vector2 normal;           ///< unit normal pointing from the other collider towards the receiver
    float separation = 0;     ///< negative when the shapes overlap
    float normalImpulse = 0;  ///< impulse the solver applied along the normal in the last step
    float tangentImpulse = 0;  ///< friction impulse of the last step
};

}  // namespace engine
