/*
 * Routes each kind of total to its board. The typed methods pick a board name and pass through
 * UpdateUserScoreToLeaderboard to the API caller, keeping no state of their own. Registration is
 * the one flow with an order: register, send the first totals, mark the record, then run the
 * caller's `after`.
 */
#include "leaderboard/UpdateUserInfoToServer.h"

#include "economy/currency/LoadedRecords.h"
#include "leaderboard/LeaderBoardApiCaller.h"
#include "leaderboard/LeaderBoardConfig.h"
#include "leaderboard/LeaderBoardManager.h"

namespace Core::Leaderboard::Script::Services {

using Config = LeaderBoardConfig;

void UpdateUserInfoToServer::UpdateUserScoreToLeaderboard(double score, const std::string& board) {
    LeaderBoardApiCaller::UpdateScore(score, board);
}

void UpdateUserInfoToServer::UpdateUserCoinsToLeaderboard(double coins) {
    UpdateUserScoreToLeaderboard(coins, Config::LeaderboardAllCoins);
}
void UpdateUserInfoToServer::UpdateUserWeekCoinsToLeaderboard(double coinsWeek) {
    // Weekly board names come from a function call made at each upload, while the all-time names
    // are plain constants.
    UpdateUserScoreToLeaderboard(coinsWeek, Config::LeaderboardWeekCoins());
}
void UpdateUserInfoToServer::UpdateUserGemsToLeaderboard(double gems) {
    UpdateUserScoreToLeaderboard(gems, Config::LeaderboardAllGems);
}
void UpdateUserInfoToServer::UpdateUserWeekGemsToLeaderboard(double gemsWeek) {
    UpdateUserScoreToLeaderboard(gemsWeek, Config::LeaderboardWeekGems());
}
void UpdateUserInfoToServer::UpdateUserLevelsToLeaderboard(double levels) {
    UpdateUserScoreToLeaderboard(levels, Config::LeaderboardAllLevels);
}
void UpdateUserInfoToServer::UpdateUserWeekLevelsToLeaderboard(double levels) {
    UpdateUserScoreToLeaderboard(levels, Config::LeaderboardWeekLevels());
}
void UpdateUserInfoToServer::UpdateUserStarsToLeaderboard(double stars) {
    UpdateUserScoreToLeaderboard(stars, Config::LeaderboardAllStars);
}
void UpdateUserInfoToServer::UpdateUserWeekStarsToLeaderboard(double stars) {
    UpdateUserScoreToLeaderboard(stars, Config::LeaderboardWeekStars());
}
void UpdateUserInfoToServer::UpdateUserScoresToLeaderboard(double total) {
    UpdateUserScoreToLeaderboard(total, Config::LeaderboardAllScores);
}
void UpdateUserInfoToServer::UpdateUsernameToLeaderboard(const std::string& name) {
    LeaderBoardApiCaller::UpdateUsername(name);
}
void UpdateUserInfoToServer::UpdateUserWalletToLeaderBoard(double coins, double gems) {
    UpdateUserCoinsToLeaderboard(coins);
    UpdateUserGemsToLeaderboard(gems);
}
void UpdateUserInfoToServer::UpdateUserWeekWalletToLeaderBoard(double coinsWeek, double gemsWeek) {
    UpdateUserWeekCoinsToLeaderboard(coinsWeek);
    UpdateUserWeekGemsToLeaderboard(gemsWeek);
}

// `after` goes to both outcomes, so the caller continues either way; the first upload and the
// registered mark belong to success alone. The lambda keeps its own copy, since the answer can
// come after this call has returned.
void UpdateUserInfoToServer::RegisterUserInfo(std::function<void()> after) {
    LeaderBoardApiCaller::RegisterUser(
        [after] {
            RegisterUserDataToLeaderBoard();
            if (after) after();
        },
        after);
}

void UpdateUserInfoToServer::RegisterUserDataToLeaderBoard() {
    if (auto* records = Currency::LoadedRecordsFor("the leaderboard's first upload")) {
        // Level is the one the player has reached, so the passed ones are one fewer: at level 5
        // the board gets 4, and a new player at level 1 sends 0.
        UpdateUserLevelsToLeaderboard(static_cast<double>(records->UserPlaying.Level - 1));
        UpdateUserScoresToLeaderboard(records->UserPlaying.TotalScore);
    }
    // Reached even when the records are not loaded. It has to come before `after`, because the
    // manager's weekly check reads the date stored here.
    if (LeaderBoardManager* manager = LeaderBoardManager::Instance) manager->MarkRegistered();
}

}  // namespace Core::Leaderboard::Script::Services
