#pragma once
// Level progress and play statistics.
#include <vector>

#include "economy/storage/RecordFields.h"
#include "economy/storage/UserLevel.h"
#include "engine/Event.h"

namespace Core::Storage {

class UserPlaying {
  public:
    static constexpr const char* ClassName = "UserPlaying";

    int CurrentLevel = 1;  ///< level last opened for play
    int Level = 1;         ///< next level to reach (highest passed + 1)
    int BestLevel = 1;
    int GamePlayed = 0;
    int GameWon = 0;
    int WinStreak = 0;  ///< consecutive wins of new levels
    int BestWinStreak = 0;
    int RewardWinStreakProgress = 0;  ///< towards a win-streak reward, in steps of 5
    int OldRewardWinStreakProgress = 0;
    bool IsBrokeTheGame = false;  ///< the last level has been passed
    int BrokeTheGameAtLevel = 0;
    double TotalScore = 0;              ///< sum of Score over UserLevels
    int TotalStar = 0;                  ///< sum of StarsCount over UserLevels
    std::vector<UserLevel> UserLevels;  ///< one entry per level, in the order they were stored

    /// The level just passed (a new one), for the leaderboard.
    inline static engine::Event<double> OnLevelPassed;
    /// The new TotalScore after a level result was stored, for the leaderboard.
    inline static engine::Event<double> OnTotalScoreChanged;

    /// Every win counts in GamePlayed and GameWon; only a new level advances the progress.
    void WinGame(bool isNewLevel);
    void LoseGame(bool isNewLevel);
    void SetCurrentLevel(int level);
    void SetBrokeTheGame(bool flag);
    /// Replaces the entry of userLevel.Level (moving it to the end) and recomputes the totals.
    void SetUserLevel(const UserLevel& userLevel);
    /// The stored result of `level`, or zeros.
    UserLevel GetUserLevel(int level) const;
    void ResetRewardWinStreak();
    void UpdateOldRewardWinStreakProgress();

    void VisitFields(RecordFields& f);

  private:
    void Save() const;
};

}  // namespace Core::Storage
