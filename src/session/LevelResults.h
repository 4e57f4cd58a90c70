#pragma once
// What a level session reads from and writes to the player's records: the level being opened,
// a win with its stars and score, a loss with its heart, whether the last level is passed, the
// one-time rating prompt and the hammer the player can pay for. Without a data manager (a bare
// tool scene) nothing is stored and nothing is owned.

class LevelResults {
  public:
    /// The level about to be played.
    static void StoreCurrentLevel(int level);
    /// A won level: the win, and the best stars and score.
    static void StoreWin(int level, int stars, int score);
    /// A lost level: a heart spent and the loss.
    static void StoreLoss(int level);
    /// Every level up to `lastLevel` has been reached and the last one has a star.
    static bool IsLastLevelPassed(int lastLevel);
    /// True once, when the player's wins call for the rating prompt; it is marked as shown.
    static bool TakeRatingPrompt();
    /// The player has a hammer, or more coins than one costs.
    static bool CanAffordHammer();
};
