/*
 * Holds a clip area as a triangle list, set directly, from a sprite's rectangle or from serialized
 * fields, and lists the mask in the registry between OnEnable and OnDisable.
 */
#include "engine/render/SpriteMask.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/render/Sprite.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(SpriteMask)

const std::vector<SpriteMask*>& SpriteMask::all() {
    return Registry<SpriteMask>::all();
}

void SpriteMask::OnEnable() {
    registry_.Join(this);
}

void SpriteMask::OnDisable() {
    registry_.Leave();
}

void SpriteMask::SetPolygon(std::vector<Vector2> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
}

void SpriteMask::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (!sprite) {
        SetPolygon({}, {});
        return;
    }
    const Vector2 s = sprite->size(), p = sprite->pivot();
    // The pivot lands on the local origin: size 2 by 1 with a centred pivot spans -1..1 and
    // -0.5..0.5.
    const float x0 = -p.x * s.x, y0 = -p.y * s.y;
    SetPolygon({{x0, y0}, {x0 + s.x, y0}, {x0 + s.x, y0 + s.y}, {x0, y0 + s.y}},
               {0, 1, 2, 0, 2, 3});
}

void SpriteMask::Serialize(Fields& f) {
    std::string spriteName;
    f("vertices", vertices_)("triangles", triangles_)("sprite", spriteName);
    // Explicit vertices take precedence over the sprite. This runs before the index check, which
    // then sees the final triangles.
    if (!spriteName.empty() && vertices_.empty()) SetSprite(Sprite::Load(spriteName));
    for (int i : triangles_)
        if (i < 0 || static_cast<size_t>(i) >= vertices_.size())
            f.Fail("triangles", "index " + std::to_string(i) + " is outside the vertex list");
}

}  // namespace engine
