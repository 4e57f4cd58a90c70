#pragma once
// The level session's side of the boosters: the booster armed now (the hammer), the in-play
// buttons it locks, unlocks and highlights, and the placement of the pre-level boosters when the
// level starts. Owned by the session controller, which forwards its booster operations here.
#include <vector>

#include "engine/Object.h"
#include "session/BoostType.h"

class BoostIcon;
class IHighlightableComponent;
class Item;
class LevelManager;

class BoosterSession {
  public:
    /// Each pre-level booster turns this many ordinary balls into its special.
    static constexpr int kPlacedPerBooster = 3;

    explicit BoosterSession(LevelManager& session);

    /// The armed booster's button, or null when none is armed.
    BoostIcon* ActivatedBoost() const { return activatedBoost_.get(); }
    /// The armed booster's kind; None when none is armed.
    BoostType ActivatedType() const;
    /// Arms `value`, or with null puts the armed booster away, spending it when the level is
    /// being played. A hammer locks every other button; extra moves add their moves (on a move
    /// limit) and are put away (and spent) at once.
    void SetActivatedBoost(BoostIcon* value);
    /// Puts the armed booster away without spending it; every button unlocked.
    void UnCheckBoost();
    /// The armed booster acts on a tapped item, and is put away (spent).
    void UseActivatedBoostOn(IHighlightableComponent* item);

    void LockBoosts();
    void UnLockBoosts();
    /// Highlights the first in-play button of the kind.
    void HighlightBoostIcons(BoostType boostType);
    void UnHighlightBoostIcons();

    /// Spends and places the ticked pre-level boosters, in the order ticked, then empties the
    /// list: each turns kPlacedPerBooster random ordinary balls into its special.
    void SetPreBoosts();
    /// The pool tag of a pre-level booster's special ("" for the other kinds).
    static const char* SpecialTagOf(BoostType type);
    /// A ball a pre-level booster may change: on the board, of a colour (not wild), not a
    /// special and not already on its way out.
    static bool IsOrdinaryBall(const Item* item);

    /// An extra-moves flight is on its way to the moves counter: the level is not lost yet.
    static bool ExtraMovesInFlight();

    /// The in-play buttons, registered while they are enabled.
    static const std::vector<engine::Ref<BoostIcon>>& InGameBoosts() { return inGameBoosts_; }
    static void RegisterInGameBoost(BoostIcon* icon);
    static void UnregisterInGameBoost(BoostIcon* icon);

  private:
    LevelManager& session_;
    engine::Ref<BoostIcon> activatedBoost_;
    static std::vector<engine::Ref<BoostIcon>> inGameBoosts_;
};
