#pragma once
// The settle wait: keeps a routine waiting while any selectable item on the board still moves
// faster than 1 unit/s. A ball that never comes to rest (wedged, jittering) does not hold the
// level up: after kSettleBound seconds of game time the board counts as settled.
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

class IHighlightableComponent;

class WaitWhileFall : public engine::YieldInstruction {
  public:
    static constexpr float kSettleSpeed = 1.0f;
    static constexpr float kSettleBound = 4.0f;

    /// Takes the selectable items that are on the board now.
    WaitWhileFall();
    bool keepWaiting() const override;
    /// A wait begun now, from the waits no routine holds any more: once as many exist as ever
    /// run at once, a move's settle wait allocates nothing.
    static std::shared_ptr<WaitWhileFall> Begin();

    std::vector<engine::Ref<IHighlightableComponent>> items;

  private:
    void Restart();
    double until_ = 0;
};
