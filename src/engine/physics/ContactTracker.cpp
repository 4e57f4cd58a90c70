/*
 * Folds fixture-level begin and end events into one sorted record per collider pair and turns each
 * pair's change of state into an enter, stay or exit callback. Prepare must run after the step and
 * before Deliver: it counts touches, looks up the live Box2D contacts, chooses the deliveries and
 * copies their points into one shared array. Deliver then works from those copies and looks
 * colliders up by id again, since a callback may have removed them.
 */
#include "engine/physics/ContactTracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
bool Less(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

bool Receives(const Collider2D* c) {
    return c && c->isActiveAndEnabled() && !c->gameObject()->destroyPending();
}
}  // namespace

// Binary search for the first pair not less than (a, b); gives the list's size when there is none.
// With (1, 2), (1, 5) and (3, 4) stored, asking for (1, 4) returns 1, which is also where it would
// be inserted.
int ContactTracker::LowerBound(std::uint64_t a, std::uint64_t b) const {
    size_t lo = 0, hi = pairs_.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (Less(pairs_[mid].a, pairs_[mid].b, a, b)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return static_cast<int>(lo);
}

int ContactTracker::Find(std::uint64_t a, std::uint64_t b) const {
    const int i = LowerBound(a, b);
    if (i < static_cast<int>(pairs_.size()) && pairs_[i].a == a && pairs_[i].b == b) return i;
    return -1;
}

// Inserting at the lower bound keeps the list sorted, but shifts later indices and may move the
// storage, so references and indices taken earlier no longer hold.
int ContactTracker::FindOrInsert(std::uint64_t a, std::uint64_t b) {
    const int i = LowerBound(a, b);
    if (i < static_cast<int>(pairs_.size()) && pairs_[i].a == a && pairs_[i].b == b) return i;
    Pair p;
    p.a = a;
    p.b = b;
    pairs_.insert(pairs_.begin() + i, p);
    return i;
}

bool ContactTracker::IsTouching(std::uint64_t a, std::uint64_t b) const {
    // Pairs are stored with the smaller id first, so callers may pass either order.
    if (a > b) std::swap(a, b);
    const int i = Find(a, b);
    return i >= 0 && pairs_[i].touching > 0;
}

// Forgets pairs without sending exits. A later end event for a forgotten pair makes a record with
// no touches, which Prepare drops again.
void ContactTracker::Clear() {
    pairs_.clear();
    points_.clear();
    deliveries_.clear();
    found_.clear();
}

void ContactTracker::Prepare(std::vector<ContactEvent>& events, b2World& world,
                             const PhysicsSystem& system) {
    for (const ContactEvent& e : events) {
        Pair& p = pairs_[FindOrInsert(e.a, e.b)];
        if (e.begin) {
            // Only the first fixture contact sets the impact velocity; a second one during the
            // same touch leaves it alone.
            if (p.touching == 0) p.impactVelocity = {e.relativeX, e.relativeY};
            ++p.touching;
            p.sensor = e.sensor;
        } else if (p.touching > 0) {
            --p.touching;
        }
    }
    events.clear();
    // All events are applied before this, because FindContacts stores indices that an insertion
    // would shift.
    FindContacts(world);

    deliveries_.clear();
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        Kind kind;
        // The touch count compared with what was last reported decides the kind. A pair that
        // begins and ends within one step has touching 0 and was never reported, so it gives
        // nothing; one that ends and begins again is still reported and can only count as a stay.
        if (p.touching > 0 && !p.reported) {
            kind = Kind::Enter;
            p.reported = true;
        } else if (p.touching > 0 && p.awake && StayHeard(system, p)) {
            kind = Kind::Stay;
        } else if (p.touching == 0 && p.reported) {
            kind = Kind::Exit;
        } else {
            continue;
        }
        p.wantsPoints = kind != Kind::Exit && !p.sensor;
        deliveries_.push_back(Delivery{kind, p.sensor, p.a, p.b, 0, 0,
                                       kind == Kind::Enter ? p.impactVelocity : Vector2{},
                                       static_cast<int>(i)});
    }
    // Points can be laid out only once every pair knows whether it wants them, and the deliveries
    // pick up their ranges afterwards.
    GatherPoints();
    for (Delivery& d : deliveries_) {
        const Pair& p = pairs_[static_cast<size_t>(d.pair)];
        if (!p.wantsPoints) continue;
        d.pointStart = p.pointStart;
        d.pointCount = p.pointCount;
        if (d.kind == Kind::Stay) d.relativeVelocity = p.relativeVelocity;
    }
    // Must come last: erasing shifts the indices held in deliveries_ and found_.
    std::erase_if(pairs_, [](const Pair& p) { return p.touching == 0; });
}

void ContactTracker::FindContacts(b2World& world) {
    for (Pair& p : pairs_) {
        p.awake = false;
        p.wantsPoints = false;
        p.pointStart = p.pointCount = 0;
        p.relativeVelocity = {};
    }
    found_.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        auto a = static_cast<std::uint64_t>(fa->GetUserData().pointer);
        auto b = static_cast<std::uint64_t>(fb->GetUserData().pointer);
        if (a > b) std::swap(a, b);
        const int i = Find(a, b);
        if (i < 0) continue;
        Pair& p = pairs_[i];
        // One awake body on any of the pair's contacts is enough to keep stays coming.
        p.awake = p.awake || fa->GetBody()->IsAwake() || fb->GetBody()->IsAwake();
        if (!p.sensor) found_.push_back(Found{i, c});
    }
}

bool ContactTracker::StayHeardBy(const Collider2D* c, bool trigger) {
    if (!c) return false;
    const std::uint8_t kind = trigger ? Component::kTriggerStays : Component::kCollisionStays;
    auto heard = [kind](const GameObject* g) {
        for (const auto& component : g->components())
            if (!(component->staysIgnored_ & kind)) return true;
        return false;
    };
    GameObject* own = c->gameObject();
    if (heard(own)) return true;
    Rigidbody2D* rb = c->attachedRigidbody();
    // The body's object counts too, as DeliverTo calls its components as well.
    return rb && rb->gameObject() != own && heard(rb->gameObject());
}

bool ContactTracker::StayHeard(const PhysicsSystem& system, const Pair& p) {
    return StayHeardBy(system.FindCollider(p.a), p.sensor) ||
           StayHeardBy(system.FindCollider(p.b), p.sensor);
}

// Works in three passes: count the points per pair, turn the counts into start offsets, then fill.
// Counts of 2, 0 and 1 give starts 0, 2 and 2 and a total of 3. pointCount is reset in between to
// serve as the write position and ends at its old value.
void ContactTracker::GatherPoints() {
    for (const Found& f : found_) {
        Pair& p = pairs_[f.pair];
        if (p.wantsPoints) p.pointCount += f.contact->GetManifold()->pointCount;
    }
    int next = 0;
    for (Pair& p : pairs_) {
        p.pointStart = next;
        next += p.pointCount;
        p.pointCount = 0;
    }
    points_.resize(static_cast<size_t>(next));
    for (const Found& f : found_) {
        Pair& p = pairs_[f.pair];
        if (!p.wantsPoints) continue;
        b2Contact* c = f.contact;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const b2Manifold* m = c->GetManifold();
        // Box2D's normal points from fixture A to B; ours from the pair's a to b.
        const bool swapped =
            static_cast<std::uint64_t>(c->GetFixtureA()->GetUserData().pointer) != p.a;
        const b2Vec2 n = swapped ? -wm.normal : wm.normal;
        b2Body* bodyA = (swapped ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
        b2Body* bodyB = (swapped ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
        for (int k = 0; k < m->pointCount; ++k) {
            ContactPoint2D& out = points_[static_cast<size_t>(p.pointStart + p.pointCount)];
            out.point = FromB2(wm.points[k]);
            out.normal = FromB2(n);
            out.separation = wm.separations[k];
            out.normalImpulse = m->points[k].normalImpulse;
            out.tangentImpulse = m->points[k].tangentImpulse;
            if (p.pointCount == 0) {
                p.relativeVelocity = FromB2(bodyB->GetLinearVelocityFromWorldPoint(wm.points[k]) -
                                            bodyA->GetLinearVelocityFromWorldPoint(wm.points[k]));
            }
            ++p.pointCount;
        }
    }
}

void ContactTracker::Deliver(const PhysicsSystem& system) {
    // Indices, not iterators: nothing here grows the list, but callbacks run arbitrary code.
    for (size_t i = 0; i < deliveries_.size(); ++i) {
        const Delivery d = deliveries_[i];
        Collider2D* a = system.FindCollider(d.a);
        Collider2D* b = system.FindCollider(d.b);
        if (!a || !b) continue;  // one side was destroyed
        // An exit passes here with one side disabled, so that the other side still hears of it.
        if (d.kind != Kind::Exit && (!Receives(a) || !Receives(b))) continue;
        Collision2D toA, toB;
        if (!d.trigger) {
            toA.collider = b;
            toA.otherCollider = a;
            toA.rigidbody = b->attachedRigidbody();
            toA.otherRigidbody = a->attachedRigidbody();
            toA.gameObject = b->gameObject();
            toA.relativeVelocity = d.relativeVelocity;
            toA.points_ = points_.data() + d.pointStart;
            toA.count_ = d.pointCount;
            // Stored normals point from a to b, which is already towards b; a needs them reversed.
            // The velocity is b's relative to a, which suits a as the receiver and is negated for
            // b.
            toA.flip_ = true;
            toB = toA;
            toB.collider = a;
            toB.otherCollider = b;
            toB.rigidbody = a->attachedRigidbody();
            toB.otherRigidbody = b->attachedRigidbody();
            toB.gameObject = a->gameObject();
            toB.relativeVelocity = -d.relativeVelocity;
            toB.flip_ = false;
        }
        if (Receives(a)) DeliverTo(a, b, d.kind, d.trigger, &toA);
        // Asked again after a's callbacks, which may have disabled b.
        if (Receives(b)) DeliverTo(b, a, d.kind, d.trigger, &toB);
    }
    deliveries_.clear();
}

void ContactTracker::DeliverTo(Collider2D* receiver, Collider2D* incoming, Kind kind, bool trigger,
                               const Collision2D* collision) {
    GameObject* own = receiver->gameObject();
    // Reads the size again on each pass because a callback may change the component list.
    for (size_t i = 0; i < own->components().size(); ++i)
        Call(own->components()[i].get(), kind, trigger, incoming, collision);
    Rigidbody2D* rb = receiver->attachedRigidbody();
    GameObject* body = rb ? rb->gameObject() : nullptr;
    // Without this, a collider on the same object as its body would have its components called
    // twice.
    if (!body || body == own) return;
    for (size_t i = 0; i < body->components().size(); ++i)
        Call(body->components()[i].get(), kind, trigger, incoming, collision);
}

void ContactTracker::Call(Component* c, Kind kind, bool trigger, Collider2D* incoming,
                          const Collision2D* collision) {
    if (!c->isActiveAndEnabled()) return;
    if (kind == Kind::Stay &&
        (c->staysIgnored_ & (trigger ? Component::kTriggerStays : Component::kCollisionStays)))
        return;
    if (trigger) {
        switch (kind) {
            case Kind::Enter:
                c->OnTriggerEnter2D(incoming);
                break;
            case Kind::Stay:
                c->OnTriggerStay2D(incoming);
                break;
            case Kind::Exit:
                c->OnTriggerExit2D(incoming);
                break;
        }
        return;
    }
    switch (kind) {
        case Kind::Enter:
            c->OnCollisionEnter2D(*collision);
            break;
        case Kind::Stay:
            c->OnCollisionStay2D(*collision);
            break;
        case Kind::Exit:
            c->OnCollisionExit2D(*collision);
            break;
    }
}

}  // namespace engine
