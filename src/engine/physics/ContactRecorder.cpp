#include "engine/physics/ContactRecorder.h"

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
    if (a == b) return;
    if (a > b) std::swap(a, b);
    events_.push_back(ContactEvent{a, b, begin, fa->IsSensor() || fb->IsSensor()});
}

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const int la = fixtureA->GetFilterData().categoryBits;
    const int lb = fixtureB->GetFilterData().categoryBits;
    return !Physics2D::GetIgnoreLayerCollision(la, lb);
}

}  // namespace engine
