#pragma once
// Authoring (--compute-collectables): counts the diamonds a level's board can give and writes
// that count into the level asset as its Collect, so a level never asks for more than it offers.
#include "session/LevelSettings.h"

class CollectablesCommand {
  public:
    /// Loads the scene of `level` on its own, writes its Collect and prints it. Returns the exit
    /// code. Throws when the scene has no LevelSettings or the asset cannot be read or written.
    static int Run(int level);

    /// Counts the diamonds the loaded scene can give (a free diamond, a small box and a lock one
    /// each, a big box two), writes that count as the level asset's Collect and returns it.
    /// Loads the asset first when none is loaded. Throws engine::AssetError when the asset
    /// cannot be read or written.
    static int ComputeCollectables(LevelSettings& settings);

    /// Diamonds obtainable from these counts.
    static int CollectablesOf(int diamonds, int smallBoxes, int bigBoxes, int locks) {
        return diamonds + smallBoxes + 2 * bigBoxes + locks;
    }
};
