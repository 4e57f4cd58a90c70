/*
 * Turns the begin and end events of a physics step into enter, stay and exit callbacks on
 * components. Prepare applies the events to a list of touching collider pairs, sorted by id, and
 * queues deliveries with their contact points; Deliver then looks the colliders up again and calls
 * the game code. Prepare has to run first, since Deliver only reads what it queued. Deliveries
 * name colliders by id rather than by pointer, so one destroyed by an earlier callback is simply
 * not found.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
// Orders pairs by a, then by b: (2, 9) comes before (3, 4), which comes before (3, 7).
bool Less(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

bool Receives(const Collider2D* c) {
    return c && c->isActiveAndEnabled() && !c->gameObject()->destroyPending();
}
}  // namespace

// Index of the first pair not less than (a, b), or the list's size when there is none. With (1,
// 2), (1, 5), (3, 4) stored, looking for (1, 4) gives 1, the place where it would be inserted.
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

// Inserting at the lower bound keeps the list sorted, which the binary search relies on. It may
// also move the pairs, so a reference or index taken earlier does not outlive this call.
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
    // Pairs are stored with the smaller id first, so callers may pass the two in either order.
    if (a > b) std::swap(a, b);
    const int i = Find(a, b);
    return i >= 0 && pairs_[i].touching > 0;
}

// Pairs are dropped without queueing exits for them.
void ContactTracker::Clear() {
    pairs_.clear();
    points_.clear();
    deliveries_.clear();
}

void ContactTracker::Reserve(int pairs) {
    const auto n = static_cast<std::size_t>(std::max(0, pairs));
    pairs_.reserve(n);
    deliveries_.reserve(n);
}

void ContactTracker::Prepare(std::vector<ContactEvent>& events, const PhysicsSystem& system) {
    for (const ContactEvent& e : events) {
        Pair& p = pairs_[FindOrInsert(e.a, e.b)];
        if (e.begin) {
            // One pair can have several contacts, as a collider may carry several fixtures. Only
            // the contact that takes the count from 0 to 1 sets the impact velocity; after two
            // begins and one end the count is 1 and the pair still touches.
            if (p.touching == 0) p.impactVelocity = {e.relativeX, e.relativeY};
            ++p.touching;
            p.sensor = e.sensor;
        } else if (p.touching > 0) {
            --p.touching;
        }
    }
    events.clear();

    deliveries_.clear();
    points_.clear();
    for (const Pair& p : pairs_) {
        // A continuing touch is queued only if someone listens for stays and at least one body is
        // awake, which saves gathering points for nothing.
        if (p.touching > 0 && p.reported && !(StayHeard(system, p) && Awake(system, p))) continue;
        // Began and ended within the same batch of events: neither enter nor exit is sent.
        if (p.touching == 0 && !p.reported) continue;
        const Kind kind = p.touching == 0 ? Kind::Exit : p.reported ? Kind::Stay : Kind::Enter;
        Delivery d{
            kind, p.sensor, p.a, p.b, 0, 0, kind == Kind::Enter ? p.impactVelocity : Vector2{}};
        if (kind != Kind::Exit && !p.sensor) GatherPoints(system, p, d);
        deliveries_.push_back(d);
    }
    // Runs after the loop above, which needs the previous value to tell enter from stay. Pairs
    // whose stay was skipped remain reported, so their exit still comes.
    for (Pair& p : pairs_)
        p.reported = p.touching > 0;
    // Ended pairs go once their exit is queued, so IsTouching is already false inside the exit
    // callback.
    std::erase_if(pairs_, [](const Pair& p) { return p.touching == 0; });
}

bool ContactTracker::Awake(const PhysicsSystem& system, const Pair& p) {
    auto awake = [&system](std::uint64_t id) {
        const Collider2D* c = system.FindCollider(id);
        return c && c->body_ && c->body_->IsAwake();
    };
    return awake(p.a) || awake(p.b);
}

// Checks the same two objects that DeliverTo calls: the collider's own and, if different, its
// rigidbody's.
bool ContactTracker::StayHeardBy(const Collider2D* c, bool trigger) {
    if (!c) return false;
    const GameObject* own = c->gameObject();
    if (own->hearsStays(trigger)) return true;
    const Rigidbody2D* rb = c->attachedRigidbody();
    return rb && rb->gameObject() != own && rb->gameObject()->hearsStays(trigger);
}

bool ContactTracker::StayHeard(const PhysicsSystem& system, const Pair& p) {
    return StayHeardBy(system.FindCollider(p.a), p.sensor) ||
           StayHeardBy(system.FindCollider(p.b), p.sensor);
}

void ContactTracker::GatherPoints(const PhysicsSystem& system, const Pair& p, Delivery& d) {
    const Collider2D* ca = system.FindCollider(p.a);
    const Collider2D* cb = system.FindCollider(p.b);
    // An index, not a pointer, because points_ may reallocate while later pairs add theirs.
    d.pointStart = static_cast<int>(points_.size());
    if (!ca || !cb || !ca->body_ || !cb->body_) return;
    // A body's contact list holds its contacts in the same order as the world's (newest first),
    // so the points come in the order a walk over the world's list would give. A static body may
    // touch everything: the other side's list is the short one.
    b2Body* body = ca->body_->GetType() == b2_staticBody ? cb->body_ : ca->body_;
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        const auto fa = static_cast<std::uint64_t>(c->GetFixtureA()->GetUserData().pointer);
        const auto fb = static_cast<std::uint64_t>(c->GetFixtureB()->GetUserData().pointer);
        // The fixtures may come in either id order, so the smaller and larger ids are compared
        // with the pair's.
        if (std::min(fa, fb) != p.a || std::max(fa, fb) != p.b) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const b2Manifold* m = c->GetManifold();
        // Box2D's normal points from fixture A to B; ours from the pair's a to b.
        const bool swapped = fa != p.a;
        const b2Vec2 n = swapped ? -wm.normal : wm.normal;
        b2Body* bodyA = (swapped ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
        b2Body* bodyB = (swapped ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
        for (int k = 0; k < m->pointCount; ++k) {
            // A stay takes its velocity, b's relative to a's, from the first point as of now; an
            // enter keeps the impact velocity recorded before the solver acted.
            if (d.pointCount == 0 && d.kind == Kind::Stay) {
                d.relativeVelocity = FromB2(bodyB->GetLinearVelocityFromWorldPoint(wm.points[k]) -
                                            bodyA->GetLinearVelocityFromWorldPoint(wm.points[k]));
            }
            points_.push_back({FromB2(wm.points[k]), FromB2(n), wm.separations[k],
                               m->points[k].normalImpulse, m->points[k].tangentImpulse});
            ++d.pointCount;
        }
    }
}

void ContactTracker::Deliver(const PhysicsSystem& system) {
    // Indices, not iterators: nothing here grows the list, but callbacks run arbitrary code.
    for (size_t i = 0; i < deliveries_.size(); ++i) {
        // A copy, so that the values hold even if a callback clears the list.
        const Delivery d = deliveries_[i];
        Collider2D* a = system.FindCollider(d.a);
        Collider2D* b = system.FindCollider(d.b);
        if (!a || !b) continue;  // one side was destroyed
        // Enter and stay need both sides active. An exit still reaches the side that can receive
        // it when the other was disabled or is about to be destroyed.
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
            // Stored normals point from a to b, which is already towards the receiver when that is
            // b; for a they have to be flipped.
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
        // Checked again here because a's callbacks may just have disabled b.
        if (Receives(b)) DeliverTo(b, a, d.kind, d.trigger, &toB);
    }
    deliveries_.clear();
}

void ContactTracker::DeliverTo(Collider2D* receiver, Collider2D* incoming, Kind kind, bool trigger,
                               const Collision2D* collision) {
    GameObject* own = receiver->gameObject();
    // The size is read anew on each pass, since a callback may add or remove components.
    for (size_t i = 0; i < own->components().size(); ++i)
        Call(own->components()[i].get(), kind, trigger, incoming, collision);
    Rigidbody2D* rb = receiver->attachedRigidbody();
    GameObject* body = rb ? rb->gameObject() : nullptr;
    // With the rigidbody on the collider's own object, going on would call the same components
    // twice.
    if (!body || body == own) return;
    for (size_t i = 0; i < body->components().size(); ++i)
        Call(body->components()[i].get(), kind, trigger, incoming, collision);
}

void ContactTracker::Call(Component* c, Kind kind, bool trigger, Collider2D* incoming,
                          const Collision2D* collision) {
    if (!c->isActiveAndEnabled()) return;
    // Another component on the object may be the one that listens for stays, so each is checked by
    // itself.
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
