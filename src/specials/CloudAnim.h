#pragma once
// A cloud drifting back and forth across the sky between x = -15 and x = 15 at its own height,
// at a steady speed of 2 to 4 units per second, starting from a random point.
#include "engine/Component.h"
#include "engine/Math.h"

class CloudAnim : public engine::Component {
  public:
    /// The cloud's first full leg goes leftwards.
    bool dirLeft = false;

    static constexpr float kEnd = 15.0f;
    static constexpr float kStartSpread = 20.0f;

    void Start() override;
    void Serialize(engine::Fields& f) override;

  private:
    engine::Routine Drift();
    /// Moves linearly from `from` to `to` at `speed`, one position per frame.
    engine::Routine Leg(engine::Vector2 from, engine::Vector2 to, float speed);
};
