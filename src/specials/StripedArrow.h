#pragma once
// An arrow of a striped ball: it keeps its direction on screen while the ball rolls.
#include "engine/Component.h"

class StripedArrow : public engine::Component {
  public:
    /// World rotation, degrees.
    float angle = 0.0f;

    void Update() override;
    void Serialize(engine::Fields& f) override;
};
