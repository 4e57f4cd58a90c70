/*
 * Records the player's progress: games played and won, streaks and the stored result of each
 * level. WinGame and LoseGame update the counters, treating replays apart from new levels, and
 * SetUserLevel replaces one result and rebuilds the totals. Events are raised before Save, so
 * listeners see the new values in memory ahead of the write.
 */
#include "economy/storage/UserPlaying.h"

#include <algorithm>

#include "economy/storage/DataManager.h"

namespace Core::Storage {

void UserPlaying::WinGame(bool isNewLevel) {
    GamePlayed += 1;
    GameWon += 1;
    // A replayed level adds to the played and won counts but moves neither the level nor the
    // streaks.
    if (isNewLevel) {
        Level += 1;
        BestLevel += 1;
        WinStreak += 1;
        RewardWinStreakProgress += 1;
        BestWinStreak = std::max(BestWinStreak, WinStreak);
        // Level has already moved on, so one is taken off to name the level just passed: going
        // from 7 to 8 sends 7.
        OnLevelPassed.Invoke(static_cast<double>(Level - 1));
    }
    Save();
}

void UserPlaying::LoseGame(bool isNewLevel) {
    GamePlayed += 1;
    // Losing a replay keeps the streak, and the progress towards the streak reward is kept in
    // either case.
    if (isNewLevel) WinStreak = 0;
    Save();
}

void UserPlaying::SetCurrentLevel(int level) {
    CurrentLevel = level;
    Save();
}

void UserPlaying::SetBrokeTheGame(bool flag) {
    IsBrokeTheGame = flag;
    // Clearing the flag leaves the last recorded level in place.
    if (flag) BrokeTheGameAtLevel = Level;
    Save();
}

void UserPlaying::SetUserLevel(const UserLevel& userLevel) {
    auto it = std::find_if(UserLevels.begin(), UserLevels.end(),
                           [&](const UserLevel& l) { return l.Level == userLevel.Level; });
    // Erasing before the append keeps one entry per level; the newest result goes to the end, so
    // the list is not sorted by level.
    if (it != UserLevels.end()) UserLevels.erase(it);
    UserLevels.push_back(userLevel);
    // Totals are summed afresh, so the replaced result drops out: with scores 300 and 500,
    // replacing 300 by 400 gives 900.
    TotalScore = 0;
    TotalStar = 0;
    for (const UserLevel& l : UserLevels) {
        TotalScore += l.Score;
        TotalStar += l.StarsCount;
    }
    OnTotalScoreChanged.Invoke(TotalScore);
    Save();
}

UserLevel UserPlaying::GetUserLevel(int level) const {
    for (const UserLevel& l : UserLevels)
        if (l.Level == level) return l;
    // A level with no result gives a default one with Level 0, which tells it apart from a stored
    // score of zero.
    return {};
}

void UserPlaying::ResetRewardWinStreak() {
    // Takes off one reward's five wins and keeps the surplus: 7 becomes 2 in both fields, while 4
    // stays as it is.
    if (RewardWinStreakProgress > 4) {
        RewardWinStreakProgress -= 5;
        OldRewardWinStreakProgress = RewardWinStreakProgress;
    }
    Save();
}

// Changes memory alone; the new value is written when another method saves the record.
void UserPlaying::UpdateOldRewardWinStreakProgress() {
    OldRewardWinStreakProgress = RewardWinStreakProgress;
}

void UserPlaying::VisitFields(RecordFields& f) {
    f.Field("CurrentLevel", CurrentLevel);
    f.Field("Level", Level);
    f.Field("BestLevel", BestLevel);
    f.Field("GamePlayed", GamePlayed);
    f.Field("GameWon", GameWon);
    f.Field("WinStreak", WinStreak);
    f.Field("BestWinStreak", BestWinStreak);
    f.Field("RewardWinStreakProgress", RewardWinStreakProgress);
    f.Field("OldRewardWinStreakProgress", OldRewardWinStreakProgress);
    f.Field("IsBrokeTheGame", IsBrokeTheGame);
    f.Field("BrokeTheGameAtLevel", BrokeTheGameAtLevel);
    f.Field("TotalScore", TotalScore);
    f.Field("TotalStar", TotalStar);
    f.List("UserLevels", UserLevels);
}

void UserPlaying::Save() const {
    DataManager::Save(*this);
}

}  // namespace Core::Storage
