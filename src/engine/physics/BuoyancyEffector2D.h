#pragma once
// A body of fluid: dynamic bodies whose colliders overlap this object's trigger colliders are
// pushed up in proportion to their area below the surface, and damped. Put it on an object with
// a trigger collider that covers the fluid.
//
// The submerged part is computed per collider against the surface line: exact for boxes and
// polygons, by the circle segment for circles; edges have no area and float nowhere.
#include <cstdint>
#include <vector>

#include "engine/Component.h"

class b2Fixture;

namespace engine {

class PhysicsSystem;

class BuoyancyEffector2D : public Component {
  public:
    /// World height of the surface, relative to this object's position.
    float surfaceLevel = 0.0f;
    /// Fluid density: a body floats when its mass per area is below this.
    float density = 2.0f;
    /// Damping of the submerged part's velocity and spin.
    float linearDrag = 1.0f;
    float angularDrag = 1.0f;
    /// A steady current pushing submerged bodies (degrees from +x, and strength per area).
    float flowAngle = 0.0f;
    float flowMagnitude = 0.0f;
    /// Layers of the colliders that are affected.
    std::uint32_t colliderMask = 0xFFFFFFFFu;

    ~BuoyancyEffector2D() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;

    /// Engine-internal: adds this step's forces (before the step).
    void ApplyForces(PhysicsSystem& system);

  private:
    bool Overlaps(b2Fixture* other) const;
    std::vector<b2Fixture*> candidates_;
};

}  // namespace engine
