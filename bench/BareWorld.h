#pragma once
// A bare Box2D copy of the game's physics world: the same bodies, fixtures, masses, poses,
// velocities, sleep states and gravity, and a contact filter answering from the same layer
// matrix, with no listener and nothing of the engine around it. The game's frame is measured
// against stepping this copy.
#include <memory>

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

namespace bench {

class BareWorld {
  public:
    /// Replaces the copy with a fresh copy of `game`.
    void CopyFrom(const b2World& game);
    void Step(float dt, int velocityIterations, int positionIterations);
    int bodyCount() const { return world_ ? world_->GetBodyCount() : 0; }

  private:
    class LayerFilter : public b2ContactFilter {
      public:
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };
    LayerFilter filter_;
    std::unique_ptr<b2World> world_;
};

}  // namespace bench
