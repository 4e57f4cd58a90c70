#pragma once
// The physics playground of --demo: balls of every colour dropped into a walled box; a finger
// (or the mouse) held on the board pushes the balls around it along the drag.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Collider2D;
}

class DemoPlayground : public engine::Component {
  public:
    int balls = 60;
    engine::Vector2 spawnMin{-3, 4}, spawnMax{3, 12};
    float pushRadius = 1.6f;
    float pushStrength = 40.0f;

    void Start() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

  private:
    std::vector<engine::Collider2D*> near_;  ///< reused by the per-frame push query
    engine::Vector2 lastFinger_;
    bool holding_ = false;
};
