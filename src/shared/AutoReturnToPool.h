#pragma once
// Switches its pooled object off (back to the pool) a while after it was switched on: the whole
// lifetime of a simple effect that has no animation of its own to end it.
#include "engine/Component.h"
#include "engine/Routine.h"

class AutoReturnToPool : public engine::Component {
  public:
    float lifetime = 1.0f;  ///< seconds of game time the object stays on

    void OnEnable() override;
    void Serialize(engine::Fields& f) override;

  private:
    engine::Routine ReturnLater();
};
