#pragma once
// Turns the recorded begin/end events of a step into enter/stay/exit callbacks, delivered after
// the step to the components of both objects (and of the rigidbodies' objects).
//
// Everything a delivery needs (ids, contact points, velocities) is copied out of Box2D before
// the first callback runs, so callbacks may disable, deactivate or destroy objects: nothing read
// later points into Box2D. A collider that stopped being active and enabled gets no further
// callbacks. Exits: when a collider leaves because its object was deactivated or disabled, the
// other side gets its exit on the next step; when it was destroyed, nobody gets an exit.
// Stay callbacks are not sent while both bodies sleep, nor to components that do not listen to
// them; a pair with nobody listening to its stay costs no contact points. Only the pairs that get
// a delivery carrying points look for their Box2D contacts (on one body's contact list).
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/ContactPoint2D.h"
#include "engine/physics/ContactRecorder.h"

namespace engine {

class PhysicsSystem;
class Collider2D;
class Component;
struct Collision2D;

class ContactTracker {
  public:
    /// Applies the events, reads contact data from the world, and prepares this step's callbacks.
    void Prepare(std::vector<ContactEvent>& events, const PhysicsSystem& system);
    /// Runs the callbacks prepared by the last Prepare.
    void Deliver(const PhysicsSystem& system);
    bool IsTouching(std::uint64_t a, std::uint64_t b) const;
    void Clear();
    /// Room for `pairs` touching pairs and their callbacks, so a step with as many grows nothing.
    void Reserve(int pairs);

  private:
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t a = 0, b = 0;
        int touching = 0;
        bool sensor = false;
        bool reported = false;   ///< its enter has been delivered
        Vector2 impactVelocity;  ///< of b relative to a, when they met
    };
    struct Delivery {
        Kind kind;
        bool trigger;
        std::uint64_t a, b;
        int pointStart, pointCount;
        Vector2 relativeVelocity;
    };

    int LowerBound(std::uint64_t a, std::uint64_t b) const;
    int Find(std::uint64_t a, std::uint64_t b) const;
    int FindOrInsert(std::uint64_t a, std::uint64_t b);
    /// Appends the pair's contact points to points_ and gives `d` their span (and, for a stay,
    /// the relative velocity at the first).
    void GatherPoints(const PhysicsSystem& system, const Pair& p, Delivery& d);
    static bool Awake(const PhysicsSystem& system, const Pair& p);
    static bool StayHeard(const PhysicsSystem& system, const Pair& p);
    static bool StayHeardBy(const Collider2D* c, bool trigger);
    static void DeliverTo(Collider2D* receiver, Collider2D* incoming, Kind kind, bool trigger,
                          const Collision2D* collision);
    static void Call(Component* c, Kind kind, bool trigger, Collider2D* incoming,
                     const Collision2D* collision);

    std::vector<Pair> pairs_;  ///< sorted by (a, b)
    std::vector<ContactPoint2D> points_;
    std::vector<Delivery> deliveries_;
};

}  // namespace engine
