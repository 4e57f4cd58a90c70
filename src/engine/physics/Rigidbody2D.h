#pragma once
// A body in the 2D simulation. Colliders on its object and its children move with it.
//
// The body follows its transform: a transform moved by script (or a tween) teleports the body
// before the next step; after each step, dynamic and kinematic bodies write their world position
// and rotation back to the transform. Deactivating the object takes the body out of the world
// (velocities are not kept); `simulated = false` keeps it but takes it out of the simulation, the
// contacts and the queries.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    /// Grows each time a body is made static (set so, or read so from data): a caller that found
    /// no static body among its own knows none has become static while this stays the same.
    static std::uint64_t staticChanges() { return staticChanges_; }
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    /// The body's mass; with auto mass it comes from the colliders' densities instead.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool automatic);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Linear damping.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const;
    void SetFreezeRotation(bool freeze);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// World position of the body (its transform's when not in the world).
    Vector2 position() const;
    /// World rotation in degrees.
    float rotation() const;
    Vector2 worldCenterOfMass() const;
    /// Moves the body to `position` during the next step, pushing what is in the way (a
    /// kinematic body keeps its velocity afterwards).
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// A force given in the body's local axes.
    void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();

    /// Engine-internal: the Box2D body while the component is enabled, else null.
    b2Body* body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Serialize(Fields& f) override;

  private:
    friend class PhysicsSystem;
    friend class Collider2D;

    void CreateBody();
    void DestroyBody();
    void ApplySettings();
    /// Mass from the colliders' shapes, scaled to `mass` unless auto mass is on.
    void UpdateMass();

    static inline std::uint64_t staticChanges_ = 0;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;

    b2Body* body_ = nullptr;
    int listIndex_ = -1;
    Vector2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0;
    // The transform pose last written to or read from the body: anything else is a teleport.
    Vector2 syncedPosition_{};
    float syncedRotation_ = 0;
    // The body pose at that moment: anything else means the step moved it.
    Vector2 bodyPosition_{};
    float bodyAngle_ = 0;
    // MovePosition / MoveRotation for the next step.
    bool hasMoveTarget_ = false;
    bool hasRotationTarget_ = false;
    Vector2 moveTarget_{};
    float rotationTarget_ = 0;
    Vector2 velocityBeforeMove_{};
    float angularBeforeMove_ = 0;
    // Frozen axes: position before the step.
    Vector2 frozenPosition_{};
};

}  // namespace engine
