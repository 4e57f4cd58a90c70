#pragma once
// Knocks an obstacle off the board: it flies up and aside, tumbling, until it leaves the screen.
#include <functional>

#include "engine/Component.h"

class FallingAction : public engine::Component {
  public:
    /// Runs once the object has left the screen.
    std::function<void()> callback;

    static constexpr float kSpinDegreesPerStep = 10.0f;

    void Start() override;

  private:
    engine::Routine Fall();
};
