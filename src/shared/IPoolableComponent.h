#pragma once
// Puts a pooled object back into the world: position, collider, body, and the reset of every
// component that takes part in being placed.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Collider2D;
}

class IPoolableComponent : public engine::Component {
  public:
    static constexpr float JustPooledSeconds = 2.0f;

    int layerID = 0;                     ///< the object's layer, restored on placement
    engine::Collider2D* coll = nullptr;  ///< the object's collider, found when created

    void Awake() override;

    /// Places the object at `position` (depth 0), enables its collider, makes its body dynamic and
    /// simulated, and lets every pool-reset role of the object reset itself.
    void SetupFromPool(engine::Vector2 position);

    /// True for 2 s of game time after the last placement.
    bool justPooled() const;

  private:
    double justPooledUntil_ = -1.0;
};
