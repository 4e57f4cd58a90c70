/*
 * Turns a list of points into separate Box2D edge shapes, one per usable segment. Setters only
 * mark the shape dirty; CreateShapes does the building.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>

#include <box2d/b2_edge_shape.h>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(EdgeCollider2D)

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    edgeRadius_ = radius;
    MarkShapeDirty();
}

// Four points are the least for an outline: a triangle plus its repeated first point. The ends may
// differ by just under 1e-5.
bool EdgeCollider2D::isClosed() const {
    return points_.size() >= 4 && (points_.front() - points_.back()).sqrMagnitude() < 1e-10f;
}

void EdgeCollider2D::Serialize(Fields& f) {
    Collider2D::Serialize(f);
    f("points", points_)("edgeRadius", edgeRadius_);
}

void EdgeCollider2D::CreateShapes() {
    // Two-sided segments rather than a Box2D chain: chains collide on one side only.
    const Vector2 o = offset();
    const float radius = std::max(ScaleLength(edgeRadius_), b2_polygonRadius);
    // Comparing i + 1 avoids the wrap-around that size() - 1 would have on an empty list.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const b2Vec2 a = LocalToBody(points_[i] + o);
        const b2Vec2 b = LocalToBody(points_[i + 1] + o);
        // Segments shorter than Box2D's slop are too short to be useful edges.
        if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        edge.m_radius = radius;
        AddShape(edge);
    }
}

}  // namespace engine
