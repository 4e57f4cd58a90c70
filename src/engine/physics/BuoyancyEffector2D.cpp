/*
 * Applies buoyancy, drag and current to the fixtures lying in this object's trigger colliders.
 * ApplyForces gathers candidates with cheap bounding-box queries, filters them by body, layer and
 * exact overlap, then has Submerged work out the area and centroid on which the forces depend.
 * Forces are computed per fixture, so a body made of several shapes is pushed at several points.
 * Enabling and disabling adds the effector to PhysicsSystem and removes it; candidates_ is scratch
 * space refilled on each call.
 */
#include "engine/physics/BuoyancyEffector2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(BuoyancyEffector2D)

namespace {
class Collect : public b2QueryCallback {
  public:
    explicit Collect(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out_.push_back(f);
        // True tells Box2D to go on with the query; false would stop at the first fixture.
        return true;
    }

  private:
    std::vector<b2Fixture*>& out_;
};

/// Area and centroid of the part of a shape below y = surface, in world space.
bool Submerged(const b2Shape* shape, const b2Transform& xf, float surface, float& area,
               b2Vec2& centroid) {
    if (shape->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(shape);
        const b2Vec2 p = b2Mul(xf, c->m_p);
        const float r = c->m_radius;
        const float d = surface - p.y;  // surface height above the centre
        // Entirely above the surface. Together with the fully submerged case below, this keeps d /
        // r strictly between -1 and 1 for acos.
        if (d <= -r) return false;
        const float full = b2_pi * r * r;
        if (d >= r) {
            area = full;
            centroid = p;
            return true;
        }
        // The dry cap above the surface, and its centroid height above the centre.
        const float theta = std::acos(d / r);
        // Circular sector minus triangle. With r = 1 and d = 0, theta is pi / 2 and the cap is
        // 1.571, half the circle.
        const float cap = r * r * theta - d * std::sqrt(r * r - d * d);
        const float sinT = std::sin(theta);
        // In the same example capY is 2 / (3 * 1.571) = 0.424. A vanishing cap shrinks to the top
        // of the circle, so r stands in and the division by zero is avoided.
        const float capY = cap > 1e-9f ? 2.0f * r * r * r * sinT * sinT * sinT / (3.0f * cap) : r;
        area = full - cap;
        // The moments of cap and wet part about the centre cancel out, which puts the wet centroid
        // below the centre.
        centroid = {p.x, p.y - cap * capY / area};
        return area > 1e-9f;
    }
    // Edges and chains enclose no area, so they get no force.
    if (shape->GetType() != b2Shape::e_polygon) return false;
    auto* poly = static_cast<const b2PolygonShape*>(shape);
    // Clip the outline to the half plane below the surface.
    b2Vec2 clipped[2 * b2_maxPolygonVertices];
    // Each edge adds at most two points, its start if below the surface and the crossing if it
    // changes sides, so the array of twice the vertex limit cannot overflow.
    int n = 0;
    const int count = poly->m_count;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 a = b2Mul(xf, poly->m_vertices[i]);
        const b2Vec2 b = b2Mul(xf, poly->m_vertices[(i + 1) % count]);
        const bool ina = a.y <= surface, inb = b.y <= surface;
        if (ina) clipped[n++] = a;
        if (ina != inb) {
            // The ends lie on different sides, so b.y - a.y is not zero. From y = -1 to y = 3 with
            // the surface at 0, t is 0.25.
            const float t = (surface - a.y) / (b.y - a.y);
            clipped[n++] = a + t * (b - a);
        }
    }
    if (n < 3) return false;
    // Shoelace formula: sum becomes twice the signed area. For the rectangle (0, 0) to (2, 1) sum
    // is 4 and c is (12, 6), giving area 2 and centroid (1, 0.5).
    float sum = 0;
    b2Vec2 c(0, 0);
    for (int i = 0; i < n; ++i) {
        const b2Vec2& a = clipped[i];
        const b2Vec2& b = clipped[(i + 1) % n];
        const float cross = b2Cross(a, b);
        sum += cross;
        c += cross * (a + b);
    }
    area = std::fabs(sum) * 0.5f;
    if (area < 1e-9f) return false;
    // Divides by the signed sum, not by area, so the result is the same for either winding.
    centroid = (1.0f / (3.0f * sum)) * c;
    return true;
}
}  // namespace

BuoyancyEffector2D::~BuoyancyEffector2D() {
    // Instance() rather than Ensure(), so that teardown does not create a physics system.
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->Remove(this);
}

void BuoyancyEffector2D::OnEnable() {
    PhysicsSystem::Ensure().Add(this);
}

void BuoyancyEffector2D::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->Remove(this);
}

void BuoyancyEffector2D::Serialize(Fields& f) {
    f("surfaceLevel", surfaceLevel)("density", density)("linearDrag", linearDrag)(
        "angularDrag", angularDrag)("flowAngle", flowAngle)("flowMagnitude", flowMagnitude)(
        "colliderMask", colliderMask);
}

void BuoyancyEffector2D::ApplyForces(PhysicsSystem& system) {
    b2World& world = system.world();
    candidates_.clear();
    Collect collect(candidates_);
    const size_t own = gameObject()->components().size();
    for (size_t i = 0; i < own; ++i) {
        auto* area = dynamic_cast<Collider2D*>(gameObject()->components()[i].get());
        if (!area || !area->isTrigger() || !area->isActiveAndEnabled()) continue;
        for (b2Fixture* fx : area->fixtures_) {
            for (int k = 0; k < fx->GetShape()->GetChildCount(); ++k)
                world.QueryAABB(&collect, fx->GetAABB(k));
        }
    }
    // A fixture can be reported by several trigger fixtures. Sorting brings the duplicates
    // together for unique; without this it would be pushed more than once.
    std::sort(candidates_.begin(), candidates_.end());
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());

    const float surface = transform().position().y + surfaceLevel;
    const b2Vec2 g = world.GetGravity();
    const float flowRad = flowAngle * Mathf::Deg2Rad;
    const b2Vec2 flow(std::cos(flowRad) * flowMagnitude, std::sin(flowRad) * flowMagnitude);
    for (b2Fixture* fx : candidates_) {
        b2Body* body = fx->GetBody();
        if (fx->IsSensor() || body->GetType() != b2_dynamicBody || !body->IsAwake()) continue;
        // The fixture's user data holds the collider's id, stored by Collider2D::AddShape, not a
        // pointer.
        Collider2D* c = system.FindCollider(static_cast<std::uint64_t>(fx->GetUserData().pointer));
        if (!c || c->gameObject() == gameObject()) continue;
        if (((colliderMask >> c->gameObject()->layer()) & 1u) == 0) continue;
        // The query compared bounding boxes only, so a fixture near a round or rotated trigger may
        // not actually touch it.
        if (!Overlaps(fx)) continue;
        float area;
        b2Vec2 centroid;
        if (!Submerged(fx->GetShape(), body->GetTransform(), surface, area, centroid)) continue;
        // Density times area is the displaced mass. With density 2, area 0.5, gravity scale 1 and
        // gravity (0, -10) the force is (0, 10), which balances a body of mass 1. The gravity
        // scale keeps a weightless body from being lifted.
        const b2Vec2 buoyancy = (-density * area * body->GetGravityScale()) * g;
        const b2Vec2 v = body->GetLinearVelocityFromWorldPoint(centroid);
        const b2Vec2 drag = (-linearDrag * area) * v;
        // Acting at the submerged centroid, the force also turns a tilted body. False means the
        // call does not wake the body; sleeping ones were skipped above.
        body->ApplyForce(buoyancy + drag + area * flow, centroid, false);
        body->ApplyTorque(-angularDrag * area * body->GetAngularVelocity(), false);
    }
}

// Tests exact shapes at their current transforms and stops at the first overlapping pair.
bool BuoyancyEffector2D::Overlaps(b2Fixture* other) const {
    const size_t own = gameObject()->components().size();
    for (size_t i = 0; i < own; ++i) {
        auto* area = dynamic_cast<Collider2D*>(gameObject()->components()[i].get());
        if (!area || !area->isTrigger() || !area->isActiveAndEnabled()) continue;
        for (b2Fixture* fx : area->fixtures_) {
            for (int k = 0; k < fx->GetShape()->GetChildCount(); ++k)
                for (int j = 0; j < other->GetShape()->GetChildCount(); ++j)
                    if (b2TestOverlap(fx->GetShape(), k, other->GetShape(), j,
                                      fx->GetBody()->GetTransform(),
                                      other->GetBody()->GetTransform()))
                        return true;
        }
    }
    return false;
}

}  // namespace engine
