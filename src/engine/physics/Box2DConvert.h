#pragma once
// Conversions between the engine's vectors and Box2D's. Engine-internal.
#include <box2d/b2_math.h>

#include "engine/Math.h"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace engine
