/*
 * Builds the box outline from size and offset and passes it to Collider2D as a polygon. The
 * setters only mark the shape dirty; CreateShapes reads the new values at the rebuild.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/b2_math.h>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    edgeRadius_ = radius;
    MarkShapeDirty();
}

void BoxCollider2D::Serialize(Fields& f) {
    Collider2D::Serialize(f);
    f("size", size_)("edgeRadius", edgeRadius_);
}

void BoxCollider2D::CreateShapes() {
    const Vector2 h = size_ * 0.5f;
    const Vector2 o = offset();
    // Counter-clockwise from the bottom left: size (2, 1) at offset (0, 0) gives (-1, -0.5), (1,
    // -0.5), (1, 0.5), (-1, 0.5) before the mapping.
    const b2Vec2 corners[4] = {
        LocalToBody({o.x - h.x, o.y - h.y}), LocalToBody({o.x + h.x, o.y - h.y}),
        LocalToBody({o.x + h.x, o.y + h.y}), LocalToBody({o.x - h.x, o.y + h.y})};
    AddPolygon(corners, 4, ScaleLength(edgeRadius_));
}

}  // namespace engine
