/*
 * Picks a colour index below the level's limit, or below maxColors without a level manager,
 * avoiding one excluded colour where another exists.
 */
#include "board/ColorGenerator.h"

#include <algorithm>

#include "engine/Random.h"
#include "session/LevelManager.h"

using namespace engine;

int ColorGenerator::GenColor(int maxColors, int exceptColor, bool /*onlyNONEType*/) {
    int n = maxColors;
    if (auto* lm = LevelManager::Instance) {
        n = lm->colorLimit;
        if (lm->gameStatus() == GameState::RegenLevel) n -= 1;
    }
    return Draw(n, maxColors, exceptColor);
}

int ColorGenerator::Draw(int colorCount, int maxColors, int exceptColor) {
    const int n = std::max(1, colorCount);
    int candidates = 0;
    for (int c = 0; c < n; ++c)
        candidates += c != exceptColor;
    int result = Random::Range(0, n);
    if (candidates > 0) {
        int pick = Random::Range(0, candidates);
        // Stops at the allowed colour numbered pick: with n = 4, exceptColor = 1 and pick = 1, the
        // candidates are 0, 2, 3 and the result is 2.
        for (int c = 0; c < n; ++c) {
            if (c == exceptColor) continue;
            if (pick-- == 0) {
                result = c;
                break;
            }
        }
    }
    if (result == exceptColor) result = maxColors == 0 ? 0 : exceptColor % maxColors;
    return result;
}
