#pragma once
// The session states of one level, from the map to a win or a loss. Values are stored and
// compared as ints; Highscore, BlockedGame, PreTutorial and PreFailedBomb are never entered but
// keep their numbers.
#include <string_view>

enum class GameState : int {
    Map = 0,
    PrepareGame = 1,
    PrepareBoosts = 2,
    Playing = 3,
    Highscore = 4,
    GameOver = 5,
    Pause = 6,
    WaitBeforeWin = 7,
    PreWinAnimations = 8,
    Win = 9,
    WaitForPopup = 10,
    WaitAfterClose = 11,
    BlockedGame = 12,
    Tutorial = 13,
    PreTutorial = 14,
    PreFailed = 15,
    PreFailedBomb = 16,
    RegenLevel = 17,
};

/// The state's name as written in run reports ("Playing"); "Unknown" for a value out of range.
constexpr std::string_view GameStateName(GameState state) {
    constexpr std::string_view names[] = {
        "Map",          "PrepareGame",    "PrepareBoosts", "Playing",          "Highscore",
        "GameOver",     "Pause",          "WaitBeforeWin", "PreWinAnimations", "Win",
        "WaitForPopup", "WaitAfterClose", "BlockedGame",   "Tutorial",         "PreTutorial",
        "PreFailed",    "PreFailedBomb",  "RegenLevel"};
    int i = static_cast<int>(state);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "Unknown";
}
