#pragma once
// The pre-level boosters the player has ticked in the pre-level menu, in the order ticked. One
// list for the whole program: it survives the scene load into the level, whose start places the
// boosters and empties it. A kind is listed at most once, so a tick pressed again after the menu
// was closed and reopened never spends a booster twice.
#include <vector>

#include "session/BoostType.h"

class SaveBoost {
  public:
    /// The ticked kinds, oldest tick first.
    static std::vector<BoostType> boostType;

    static bool Contains(BoostType type);
    /// Appends the kind unless it is listed already.
    static void Add(BoostType type);
    /// Takes the kind off the list.
    static void Remove(BoostType type);
    static void Clear();
};
