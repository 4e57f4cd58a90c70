#pragma once
// Box2D's contact listener and filter for our world. It only records: begin and end of touching
// pairs go into a list that the physics system reads after the step, and the filter answers from
// the layer collision matrix. It never calls game code. Engine-internal.
#include <cstdint>
#include <vector>

#include <box2d/b2_world_callbacks.h>

namespace engine {

struct ContactEvent {
    std::uint64_t a = 0, b = 0;  ///< collider ids, a < b
    bool begin = false;
    bool sensor = false;
    /// On begin: b's velocity relative to a's at the first contact point, before the solver
    /// has stopped them (the speed of the impact).
    float relativeX = 0, relativeY = 0;
};

class ContactRecorder : public b2ContactListener, public b2ContactFilter {
  public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// Layers are kept in each fixture's filter category (as a layer index, not bits).
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    std::vector<ContactEvent>& events() { return events_; }

  private:
    void Record(b2Contact* contact, bool begin);
    std::vector<ContactEvent> events_;
};

}  // namespace engine
