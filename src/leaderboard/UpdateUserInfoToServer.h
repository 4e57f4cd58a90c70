#pragma once
// What the game sends to the leaderboard when its totals change. Each upload is fire and forget:
// a failed one is not retried, the next change sends the new total anyway.
#include <functional>
#include <string>

namespace Core::Leaderboard::Script::Services {

class UpdateUserInfoToServer {
  public:
    static void UpdateUserCoinsToLeaderboard(double coins);
    static void UpdateUserWeekCoinsToLeaderboard(double coinsWeek);
    static void UpdateUserGemsToLeaderboard(double gems);
    static void UpdateUserWeekGemsToLeaderboard(double gemsWeek);
    static void UpdateUserLevelsToLeaderboard(double levels);
    static void UpdateUserWeekLevelsToLeaderboard(double levels);
    static void UpdateUserStarsToLeaderboard(double stars);
    static void UpdateUserWeekStarsToLeaderboard(double stars);
    static void UpdateUserScoresToLeaderboard(double total);
    static void UpdateUserScoreToLeaderboard(double score, const std::string& board);
    static void UpdateUsernameToLeaderboard(const std::string& name);
    static void UpdateUserWalletToLeaderBoard(double coins, double gems);
    static void UpdateUserWeekWalletToLeaderBoard(double coinsWeek, double gemsWeek);

    /// Registers (or finds the stored token), then RegisterUserDataToLeaderBoard; `after` runs
    /// once that is done, whether it succeeded or not.
    static void RegisterUserInfo(std::function<void()> after = {});
    /// Sends the passed levels and the total score, then records the registration and this
    /// week in the leaderboard manager's record.
    static void RegisterUserDataToLeaderBoard();
};

}  // namespace Core::Leaderboard::Script::Services
