#pragma once
// One column of a water body: a four-cornered polygon whose corners (in the column's 100 x 100
// sprite pixels) the wave rewrites.
#include <array>

#include "engine/Math.h"

namespace engine {
class GameObject;
class PolygonRenderer;
}  // namespace engine

struct SpriteVerticles {
    /// The column's drawing, on its own child object of the water.
    engine::PolygonRenderer* sprite = nullptr;
    engine::GameObject* gameObject = nullptr;
    /// Corners in sprite pixels: top-left, bottom-right, top-right, bottom-left.
    std::array<engine::Vector2, 4> vertices{};
    /// World points recorded when the column was made; the first one's x places the column.
    std::array<engine::Vector2, 4> globalvertices{};
};
