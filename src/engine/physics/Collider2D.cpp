/*
 * Shared base of the 2D colliders: it ties the component's life to PhysicsSystem and turns shape
 * data into Box2D fixtures. Geometry changes only mark the collider for a rebuild, while friction,
 * bounciness and density go straight to the live fixtures. CreateShapes relies on body_,
 * builtLayer_ and the map fields being set beforehand, because LocalToBody, ScaleLength and
 * AddShape read them.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Room for the fixtures of a circle, a box or a capsule from the start: a pooled object built
// into the world for the first time in play then allocates nothing.
Collider2D::Collider2D() {
    fixtures_.reserve(4);
}

// Does the same teardown as OnDestroy, for a collider deleted without that call.
Collider2D::~Collider2D() {
    if (PhysicsSystem* s = PhysicsSystem::Instance()) {
        if (inSystem_) s->Disable(this);
        if (id_) s->Unregister(this);
    }
}

void Collider2D::OnEnable() {
    PhysicsSystem& s = PhysicsSystem::Ensure();
    // An id of 0 means not yet registered. Disabling does not unregister, so the id survives being
    // switched off and on.
    if (!id_) s.Register(this);
    s.Enable(this);
}

void Collider2D::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->Disable(this);
}

void Collider2D::OnDestroy() {
    if (PhysicsSystem* s = PhysicsSystem::Instance()) {
        if (inSystem_) s->Disable(this);
        if (id_) s->Unregister(this);
    }
}

void Collider2D::Serialize(Fields& f) {
    f("offset", offset_)("isTrigger", isTrigger_)("friction", friction_)("bounciness", bounciness_)(
        "density", density_);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::SetIsTrigger(bool trigger) {
    // Setting the same value again would otherwise cost a full rebuild.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // A sensor flag change needs new contacts: rebuilding gives Box2D fresh proxies.
    MarkShapeDirty();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    ApplyMaterial();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    ApplyMaterial();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    ApplyMaterial();
    // Box2D does not recompute a body's mass when a fixture's density changes, so the rigidbody
    // has to do it.
    if (attached_) attached_->UpdateMass();
}

// Contacts that already exist keep the friction and restitution mixed when they began; new
// contacts use the new values.
void Collider2D::ApplyMaterial() {
    for (b2Fixture* fx : fixtures_) {
        fx->SetFriction(friction_);
        fx->SetRestitution(bounciness_);
        fx->SetDensity(density_);
    }
}

// Outside the system nothing needs marking; the stored fields are read when the shapes are next
// built.
void Collider2D::MarkShapeDirty() {
    if (inSystem_)
        if (PhysicsSystem* s = PhysicsSystem::Instance()) s->MarkDirty(this);
}

void Collider2D::ForgetFixtures() {
    fixtures_.clear();
    body_ = nullptr;
    ownBody_ = false;
    attached_ = nullptr;
}

b2Vec2 Collider2D::LocalToBody(Vector2 p) const {
    // An origin plus the images of the local x and y axes. With origin (1, 0) and axes (2, 0) and
    // (0, 2), the point (0.5, 0.5) maps to (2, 1).
    return {mapOx_ + mapXx_ * p.x + mapYx_ * p.y, mapOy_ + mapXy_ * p.x + mapYy_ * p.y};
}

float Collider2D::ScaleLength(float length) const {
    return length * mapScale_;
}

void Collider2D::AddShape(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = density_;
    def.isSensor = isTrigger_;
    // The category carries the layer number itself, not a one-bit mask.
    def.filter.categoryBits = static_cast<uint16>(builtLayer_);
    def.filter.maskBits = 0xFFFF;
    def.userData.pointer = static_cast<uintptr_t>(id_);
    fixtures_.push_back(body_->CreateFixture(&def));
}

void Collider2D::AddPolygon(const b2Vec2* points, int count, float radius) {
    // Box2D welds corners closer than half its slop and turns degenerate input into a unit
    // box: keep only well-separated corners, and skip what has no area.
    b2Vec2 kept[b2_maxPolygonVertices];
    int n = 0;
    // Squared, to compare with squared distances without a root.
    const float weld = b2_linearSlop * b2_linearSlop;
    for (int i = 0; i < count && n < b2_maxPolygonVertices; ++i) {
        bool unique = true;
        for (int k = 0; k < n; ++k)
            unique = unique && b2DistanceSquared(points[i], kept[k]) > weld;
        if (unique) kept[n++] = points[i];
    }
    // A box of size (0, 1) has two pairs of equal corners, keeps 2 points and ends here without a
    // fixture.
    if (n < 3) return;
    float area2 = 0;
    for (int i = 0; i < n; ++i)
        area2 += b2Cross(kept[i], kept[(i + 1) % n]);
    // Twice the area, near zero for points on a line. The absolute value lets through clockwise
    // outlines, such as those of a mirrored object.
    if (std::fabs(area2) < 4 * weld) return;
    b2PolygonShape shape;
    shape.Set(kept, n);
    shape.m_radius = std::max(radius, b2_polygonRadius);
    AddShape(shape);
}

Bounds Collider2D::bounds() const {
    if (fixtures_.empty()) return Bounds{transform().position(), Vector3{}};
    b2AABB box;
    // Starts inside out, so the first Combine simply takes over that part's box.
    box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    const b2Transform& xf = body_->GetTransform();
    for (b2Fixture* fx : fixtures_) {
        const b2Shape* shape = fx->GetShape();
        for (int i = 0; i < shape->GetChildCount(); ++i) {
            b2AABB part;
            shape->ComputeAABB(&part, xf, i);
            box.Combine(part);
        }
    }
    // Extents are half sizes, hence the doubling: a box from (0, 0) to (4, 2) has extents (2, 1)
    // and size (4, 2).
    const b2Vec2 c = box.GetCenter(), e = box.GetExtents();
    return Bounds{Vector3{c.x, c.y, 0}, Vector3{2 * e.x, 2 * e.y, 0}};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    // A disabled body keeps its fixtures, which would still pass TestPoint.
    if (body_ && !body_->IsEnabled()) return false;
    for (b2Fixture* fx : fixtures_)
        if (fx->TestPoint(ToB2(point))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    PhysicsSystem* s = PhysicsSystem::Instance();
    return s && s->IsTouching(this, other);
}

Vector2 Collider2D::worldCenter() const {
    // Not built yet, so the transform supplies the point; afterwards the body's pose does, which
    // the simulation moves.
    if (!body_) return transform().TransformPoint(offset_);
    return FromB2(b2Mul(body_->GetTransform(), ToB2(localCenter_)));
}

}  // namespace engine
