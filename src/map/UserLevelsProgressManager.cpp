/*
 * Reads and writes per-level stars in the player's loaded records, doing nothing, or reading 0,
 * while there are none.
 */
#include "map/UserLevelsProgressManager.h"

#include "economy/currency/LoadedRecords.h"

using Core::Currency::LoadedRecords;
using Core::Currency::LoadedRecordsFor;

int UserLevelsProgressManager::LoadLevelStarsCount(int level) const {
    auto* records = LoadedRecords();
    return records ? records->UserPlaying.GetUserLevel(level).StarsCount : 0;
}

void UserLevelsProgressManager::SaveLevelStarsCount(int level, int starsCount) {
    auto* records = LoadedRecordsFor("storing a level's stars");
    if (!records) return;
    // Starting from the stored entry keeps its other fields, such as Score, when only the stars
    // change.
    auto stored = records->UserPlaying.GetUserLevel(level);
    stored.Level = level;
    stored.StarsCount = starsCount;
    records->UserPlaying.SetUserLevel(stored);
}

void UserLevelsProgressManager::ClearLevelProgress(int level) {
    auto* records = LoadedRecordsFor("clearing a level's stars");
    if (!records) return;
    // A fresh entry replaces the stored one whole, so nothing of the old result carries over.
    Core::Storage::UserLevel cleared;
    cleared.Level = level;
    cleared.StarsCount = 0;
    cleared.Score = 0;
    records->UserPlaying.SetUserLevel(cleared);
}
