/*
 * Queues fixture contact changes during a Box2D step and answers its filter from the layer matrix.
 * Each event is put into ascending id order, so a pair looks the same whichever fixture Box2D
 * calls A.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Physics2D.h"

namespace engine {

void ContactRecorder::BeginContact(b2Contact* contact) {
    Record(contact, true);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Record(contact, false);
}

void ContactRecorder::Record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto a = static_cast<std::uint64_t>(fa->GetUserData().pointer);
    auto b = static_cast<std::uint64_t>(fb->GetUserData().pointer);
    // Fixtures of one collider share its id and do not form a contact between two colliders.
    if (a == b) return;
    const bool swapped = a > b;
    if (swapped) std::swap(a, b);
    ContactEvent e{a, b, begin, fa->IsSensor() || fb->IsSensor()};
    // Without a manifold point there is no place to measure at, so the velocity stays zero.
    if (begin && !e.sensor && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        b2Vec2 v = fb->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]) -
                   fa->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]);
        // Swapping the ids reverses the meaning of B minus A, so the sign follows.
        if (swapped) v = -v;
        e.relativeX = v.x;
        e.relativeY = v.y;
    }
    events_.push_back(e);
}

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const int la = fixtureA->GetFilterData().categoryBits;
    const int lb = fixtureB->GetFilterData().categoryBits;
    return !Physics2D::GetIgnoreLayerCollision(la, lb);
}

}  // namespace engine
