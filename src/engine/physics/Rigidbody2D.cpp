/*
 * Keeps a rigidbody's settings in fields and mirrors them into a Box2D body while one exists.
 * PhysicsSystem decides when that is: its Enable calls CreateBody, its Disable calls DestroyBody,
 * and in between the setters write to the field and the body alike. Without a body, settings and
 * velocities wait in the fields for the next CreateBody, while forces are dropped. Angles are in
 * degrees here and in radians in Box2D, so they are converted at each crossing.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(Rigidbody2D)

namespace {
b2BodyType ToBodyType(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    // A value outside the enum also ends up static.
    return b2_staticBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (body_)
        if (PhysicsSystem* s = PhysicsSystem::Instance()) s->Disable(this);
}

void Rigidbody2D::OnEnable() {
    PhysicsSystem::Ensure().Enable(this);
}

void Rigidbody2D::OnDisable() {
    // Uses Instance rather than Ensure, so that teardown does not create a new system. Disabling
    // twice is harmless, as the second call finds no body.
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->Disable(this);
}

void Rigidbody2D::OnDestroy() {
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->Disable(this);
}

void Rigidbody2D::Serialize(Fields& f) {
    bool freeze = false;
    f("bodyType", bodyType_)("simulated", simulated_)("mass", mass_)("useAutoMass", useAutoMass_)(
        "gravityScale", gravityScale_)("drag", drag_)("angularDrag", angularDrag_)(
        "constraints", constraints_)("sleepMode", sleepMode_)("collisionDetectionMode", detection_)(
        "freezeRotation", freeze);
    // `freezeRotation` is a separate key for one bit of the constraints. It is applied after them
    // and only when present, so data without the key keeps the bit it loaded.
    if (f.Has("freezeRotation")) SetFreezeRotation(freeze);
    if (bodyType_ == RigidbodyType2D::Static) ++staticChanges_;
}

// Needs a live PhysicsSystem, which Enable guarantees by being a member of it. The synced pose is
// recorded here so that the first sync does not mistake the starting pose for a move, and targets
// left from an earlier body are dropped.
void Rigidbody2D::CreateBody() {
    b2BodyDef def;
    def.type = ToBodyType(bodyType_);
    Vector3 p = transform().position();
    def.position.Set(p.x, p.y);
    def.angle = transform().rotation() * Mathf::Deg2Rad;
    def.linearVelocity = ToB2(pendingVelocity_);
    def.angularVelocity = pendingAngularVelocity_ * Mathf::Deg2Rad;
    def.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    def.enabled = simulated_;
    body_ = PhysicsSystem::Instance()->world().CreateBody(&def);
    syncedPosition_ = {p.x, p.y};
    syncedRotation_ = transform().rotation();
    bodyPosition_ = FromB2(body_->GetPosition());
    bodyAngle_ = body_->GetAngle();
    hasMoveTarget_ = hasRotationTarget_ = false;
    // This order matters: changing fixed rotation makes Box2D recompute the mass from the shapes,
    // and UpdateMass then restores the requested one.
    ApplySettings();
    UpdateMass();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // These were used when the body was created. Clearing them makes a re-enabled body start at
    // rest unless a velocity is set while it has no body.
    pendingVelocity_ = {};
    pendingAngularVelocity_ = 0;
    body_->GetWorld()->DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetFixedRotation(HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation));
    body_->SetSleepingAllowed(sleepMode_ != RigidbodySleepMode2D::NeverSleep);
    body_->SetBullet(detection_ == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::UpdateMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    if (useAutoMass_) return;
    b2MassData md;
    body_->GetMassData(&md);
    // Box2D would replace a mass of zero or less by 1, so a tiny positive mass is used instead.
    const float target = mass_ > 0 ? mass_ : 1e-4f;
    if (md.mass > 0) {
        // Keep the shapes' centre and spread, at the requested mass.
        const float cc = b2Dot(md.center, md.center);
        // Box2D gives the inertia about the body's origin, so the share caused by the centre's
        // offset is taken out, the rest is scaled, and the offset is added again for the new mass.
        // With mass 2, centre (1, 0) and inertia 5, the centroidal part is 3; for a target of 4
        // the result is 3 * 2 + 4 * 1 = 10.
        const float centroidal = md.I - md.mass * cc;
        md.I = centroidal * (target / md.mass) + target * cc;
    } else {
        md.I = 0;
    }
    md.mass = target;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (type == RigidbodyType2D::Static) ++staticChanges_;
    if (!body_) return;
    body_->SetType(ToBodyType(type));
    // SetType resets the mass data, so a body that becomes dynamic needs its mass applied again.
    UpdateMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

// With auto mass this is the mass computed from the shapes, not `mass_`. Box2D reports no useful
// mass for other body types, so those return the setting.
float Rigidbody2D::mass() const {
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // Stored even with auto mass on, where it takes effect once that is turned off.
    mass_ = mass;
    UpdateMass();
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
    useAutoMass_ = automatic;
    UpdateMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    ApplySettings();
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    ApplySettings();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    ApplySettings();
}

bool Rigidbody2D::freezeRotation() const {
    return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    auto bits = static_cast<std::uint8_t>(constraints_);
    const auto flag = static_cast<std::uint8_t>(RigidbodyConstraints2D::FreezeRotation);
    SetConstraints(static_cast<RigidbodyConstraints2D>(freeze ? bits | flag : bits & ~flag));
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    ApplySettings();
    // Needed because a changed rotation freeze resets the mass data inside ApplySettings.
    UpdateMass();
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    ApplySettings();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    ApplySettings();
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (body_) {
        body_->SetLinearVelocity(ToB2(v));
        // A zero velocity does not wake a sleeping body.
        if (v.sqrMagnitude() > 0) body_->SetAwake(true);
    } else {
        pendingVelocity_ = v;
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
        if (degreesPerSecond != 0) body_->SetAwake(true);
    } else {
        pendingAngularVelocity_ = degreesPerSecond;
    }
}

Vector2 Rigidbody2D::position() const {
    // The body's pose, not the transform's: after a script moves the transform, this returns the
    // old place until the next sync.
    if (body_) return FromB2(body_->GetPosition());
    return transform().position();
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * Mathf::Rad2Deg;
    return transform().rotation();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (body_) return FromB2(body_->GetWorldCenter());
    return transform().position();
}

// Only records the target. The next step that simulates this body carries it out and clears it; of
// several calls before that, the last one wins.
void Rigidbody2D::MovePosition(Vector2 p) {
    hasMoveTarget_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasRotationTarget_ = true;
    rotationTarget_ = degrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    // A force acts over the next step, an impulse at once. For a mass of 2 and a step of 0.02
    // seconds, a force of 10 adds 0.1 to the speed, an impulse of 10 adds 5.
    if (mode == ForceMode2D::Force) {
        body_->ApplyForceToCenter(ToB2(force), true);
    } else {
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    // Turns the vector with the body: at 90 degrees, (1, 0) pushes along world (0, 1).
    AddForce(FromB2(body_->GetWorldVector(ToB2(force))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        // A line of force that misses the centre of mass also turns the body.
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    } else {
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyTorque(torque, true);
    } else {
        body_->ApplyAngularImpulse(torque, true);
    }
}

bool Rigidbody2D::IsSleeping() const {
    // Without a body, answers with the state CreateBody would start in.
    if (!body_) return sleepMode_ == RigidbodySleepMode2D::StartAsleep;
    return !body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D also clears the velocities and pending forces here, so the body is at rest when it
    // wakes.
    if (body_) body_->SetAwake(false);
}

}  // namespace engine
