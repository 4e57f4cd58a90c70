#pragma once
// The pre-win sequence, run when the level's target is reached: the "complete" banner, one
// flower per move left flying to a visible ball and turning it striped, every striped ball on
// the board fired for a bonus, the result stored, and then the win.
#include "engine/Routine.h"

class IColorableComponent;
class LevelManager;

class PreWinSequence {
  public:
    /// The session that runs the sequence and outlives it.
    explicit PreWinSequence(LevelManager& session);

    /// The whole sequence, ending in Win.
    engine::Routine PreWinAnimationsCor();
    /// A flower has reached `item`: the item becomes a striped item.
    void OnFlowerLanded(IColorableComponent* item);

  private:
    /// Sends one flower per move left (as far as there are visible balls), using up the moves.
    engine::Routine PreWinFlowers();
    /// Fires every striped ball on the board and adds their score times their number.
    engine::Routine PreWinStripedBonus();
    /// Sends a pooled flower from the moves counter to `item`; true when one flew (it calls
    /// OnFlowerLanded when it arrives).
    bool LaunchFlower(IColorableComponent* item);

    LevelManager& session_;
    int flowersChosen_ = 0;
    int flowersLanded_ = 0;
};
