/*
 * Turns a polygon outline into convex Box2D shapes, splitting it on demand and caching the result.
 * Changing the points clears `split_`; the next call to pieces() runs the decomposer, and
 * CreateShapes feeds the pieces to the collider base.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/b2_math.h>
#include <box2d/b2_settings.h>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/PolygonDecomposer.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(PolygonCollider2D)

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    split_ = false;
    MarkShapeDirty();
}

void PolygonCollider2D::Serialize(Fields& f) {
    Collider2D::Serialize(f);
    f("points", points_);
    // The points may just have been replaced, so the cached pieces can't be kept.
    split_ = false;
}

const std::vector<std::vector<Vector2>>& PolygonCollider2D::pieces() {
    if (!split_) Split();
    return pieces_;
}

void PolygonCollider2D::Split() {
    std::string error;
    pieces_ = PolygonDecomposer::Decompose(points_, b2_maxPolygonVertices, &error);
    // Set even when the split fails, so a bad outline is reported once per change and not on every
    // pieces() call.
    split_ = true;
    const std::string owner = gameObject() ? gameObject()->name() : std::string("(unattached)");
    if (!error.empty())
        Debug::LogError("PolygonCollider2D on '" + owner + "': " + error);
    else if (pieces_.empty())
        Debug::LogWarning("PolygonCollider2D on '" + owner + "': the outline encloses no area");
}

void PolygonCollider2D::CreateShapes() {
    const Vector2 o = offset();
    b2Vec2 corners[b2_maxPolygonVertices];
    for (const auto& piece : pieces()) {
        int n = 0;
        // The pieces exclude the offset, so it is added here, before the conversion to body space.
        for (Vector2 p : piece)
            if (n < b2_maxPolygonVertices) corners[n++] = LocalToBody(p + o);
        AddPolygon(corners, n, 0.0f);
    }
}

}  // namespace engine
