#pragma once
// What OnCollisionEnter2D/Stay2D/Exit2D receive. Valid only during the callback: keep copies of
// what is needed later, not the object.
#include <vector>

#include "engine/Math.h"
#include "engine/physics/ContactPoint2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct Collision2D {
    Collider2D* collider = nullptr;         ///< the incoming collider (the other one)
    Collider2D* otherCollider = nullptr;    ///< the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;       ///< the incoming collider's body; null when static
    Rigidbody2D* otherRigidbody = nullptr;  ///< the receiver's body; null when static
    GameObject* gameObject = nullptr;       ///< the incoming collider's object
    /// Velocity of the incoming collider relative to the receiver at the first contact point:
    /// on enter, as they met (before the solver stopped them); afterwards, as of this step.
    Vector2 relativeVelocity;

    Transform* transform() const;
    /// Contact points; none on exit.
    int contactCount() const { return count_; }
    ContactPoint2D GetContact(int index) const;
    int GetContacts(std::vector<ContactPoint2D>& out) const;

  private:
    friend class ContactTracker;
    const ContactPoint2D* points_ = nullptr;
    int count_ = 0;
    bool flip_ = false;  ///< stored normals point the other way for this receiver
};

}  // namespace engine
