/*
 * Carries a level's outcome into the player's records and answers questions from them. The store
 * functions reach the data manager through Records(), which warns once when there is none, while
 * the queries read DataManager::Instance directly and silently answer false. Nothing is cached
 * here, so each call sees the records as they stand.
 */
#include "session/LevelResults.h"

#include <algorithm>

#include "economy/storage/DataManager.h"
#include "engine/Log.h"

using Core::Storage::DataManager;

namespace {

/// The records, or null (with one warning) when no data manager runs, as in a bare tool scene.
DataManager* Records() {
    static bool warned = false;
    if (!DataManager::Instance && !warned) {
        warned = true;
        engine::Debug::LogWarning("no DataManager in this run: level results are not stored");
    }
    return DataManager::Instance;
}

}  // namespace

void LevelResults::StoreCurrentLevel(int level) {
    if (auto* records = Records()) records->UserPlaying.SetCurrentLevel(level);
}

void LevelResults::StoreWin(int level, int stars, int score) {
    auto* records = Records();
    if (!records) return;
    auto& playing = records->UserPlaying;
    playing.WinGame(playing.Level == level);
    Core::Storage::UserLevel stored = playing.GetUserLevel(level);
    stored.Level = level;
    // Stars and score are merged separately, so a replay can't lower either: a stored 3 stars and
    // 900 points followed by 2 stars and 1200 becomes 3 stars and 1200.
    if (stored.StarsCount < stars) stored.StarsCount = stars;
    stored.Score = std::max(stored.Score, score);
    playing.SetUserLevel(stored);
}

void LevelResults::StoreLoss(int level) {
    if (auto* records = Records()) {
        records->UserInventory.SpendHeart();
        records->UserPlaying.LoseGame(records->UserPlaying.Level == level);
    }
}

bool LevelResults::IsLastLevelPassed(int lastLevel) {
    auto* records = DataManager::Instance;
    if (!records) return false;
    // The map's last reached level: the highest level whose previous level has a star.
    int reached = 1;
    // With lastLevel 3 and stars on levels 1 and 2, reached ends at 3, and the result then hangs
    // on level 3's own star.
    for (int n = 2; n <= lastLevel; ++n)
        if (records->UserPlaying.GetUserLevel(n - 1).StarsCount > 0) reached = n;
    return lastLevel > 0 && reached >= lastLevel &&
           records->UserPlaying.GetUserLevel(reached).StarsCount > 0;
}

bool LevelResults::TakeRatingPrompt() {
    auto* records = DataManager::Instance;
    if (!records || !records->IsLoaded()) return false;
    const auto& playing = records->UserPlaying;
    const auto& tuning = records->GameRemoteConfig;
    // The win count must match exactly, while the streak must exceed its setting: with 10 and 3,
    // 10 wins on a streak of 4 pass, 11 wins don't.
    if (playing.GameWon != tuning.GameWonToShowRating ||
        playing.WinStreak <= tuning.WinStreakToShowRating || records->Common.IsShowSuggestRating)
        return false;
    records->Common.ShowSuggestRating();
    return true;
}

bool LevelResults::CanAffordHammer() {
    auto* records = DataManager::Instance;
    return records && (records->UserInventory.HammerItemCounter >= 1 ||
                       records->User.Coins > records->GameRemoteConfig.HammerItemPrice);
}
