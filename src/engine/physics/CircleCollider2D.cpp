/*
 * Supplies a single Box2D circle, made from radius and offset, whenever the collider's shape is
 * rebuilt.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/b2_circle_shape.h>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(CircleCollider2D)

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void CircleCollider2D::Serialize(Fields& f) {
    Collider2D::Serialize(f);
    f("radius", radius_);
}

void CircleCollider2D::CreateShapes() {
    const float r = ScaleLength(radius_);
    // Written as a negation so that NaN is rejected along with zero, negative and tiny radii; the
    // collider then has no fixture.
    if (!(r > 1e-5f)) return;
    b2CircleShape circle;
    circle.m_p = LocalToBody(offset());
    circle.m_radius = r;
    AddShape(circle);
}

}  // namespace engine
