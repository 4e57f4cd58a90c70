#pragma once
// Base of the 2D collider shapes. A collider joins the simulation while it is active and enabled:
// on the nearest enabled Rigidbody2D of its object or its parents, or on a static body of its own
// when there is none. Its shapes follow the transform's lossy scale.
//
// Shapes are (re)built lazily: on the next physics step or query after the collider was enabled,
// changed, rescaled or moved to another body. The layer used for collision filtering is the
// object's layer, re-read on every step.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Vec2;

namespace engine {

class Rigidbody2D;
class PhysicsSystem;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution: 0 stops dead, 1 bounces back fully.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    /// Used for the body's mass only when its Rigidbody2D uses auto mass.
    float density() const { return density_; }
    void SetDensity(float density);

    /// The Rigidbody2D the collider is attached to; null when it stands on a static body of its
    /// own (or is not in the simulation).
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    /// World bounds of the shapes; empty (zero size at the object's position) when not built.
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;
    /// True while the two colliders touch (as of the last physics step).
    bool IsTouching(const Collider2D* other) const;

    /// World-space reference point used to order query results: the offset point.
    Vector2 worldCenter() const;
    /// Creation order among colliders; breaks ties in query results.
    std::uint64_t creationOrder() const { return creationOrder_; }
    std::uint64_t physicsId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Serialize(Fields& f) override;

  protected:
    Collider2D();
    /// Adds the collider's shapes with AddShape; points in the collider's local space go through
    /// LocalToBody. Called only while building.
    virtual void CreateShapes() = 0;
    b2Vec2 LocalToBody(Vector2 local) const;
    /// A length in the collider's local space scaled to world (largest axis scale).
    float ScaleLength(float length) const;
    void AddShape(const b2Shape& shape);
    /// Adds a convex polygon given in body space, unless it is too small for Box2D.
    void AddPolygon(const b2Vec2* points, int count, float radius);
    /// Shape fields changed: rebuild before the next step or query.
    void MarkShapeDirty();

  private:
    friend class PhysicsSystem;
    friend class ContactTracker;
    friend class Rigidbody2D;
    friend class BuoyancyEffector2D;

    void ApplyMaterial();
    /// Forgets fixtures that Box2D already destroyed with their body.
    void ForgetFixtures();

    Vector2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;

    std::uint64_t id_ = 0;
    std::uint64_t creationOrder_ = 0;
    Rigidbody2D* attached_ = nullptr;
    b2Body* body_ = nullptr;  ///< the body carrying the fixtures (the rigidbody's or our own)
    bool ownBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    bool inSystem_ = false;  ///< enabled and known to the system
    bool dirty_ = false;
    int listIndex_ = -1;
    int builtLayer_ = 0;
    Vector3 builtScale_{1, 1, 1};
    Vector2 builtRelPosition_{};  ///< pose relative to the rigidbody's object (children only)
    float builtRelRotation_ = 0;
    Vector2 syncedPosition_{};  ///< own body: the transform pose last given to it
    float syncedRotation_ = 0;
    Vector2 localCenter_{};  ///< body-space reference point
    // Build-time mapping from collider space to body space.
    float mapOx_ = 0, mapOy_ = 0, mapXx_ = 1, mapXy_ = 0, mapYx_ = 0, mapYy_ = 1;
    float mapScale_ = 1;
};

}  // namespace engine
