#pragma once
// The answer of a leaderboard fetch: the top rows, the rows around the player and the player's
// own row. Ranks count from 0; the player's rank is -1 while they have no score on the board.
// Read only; never stored.
#include <optional>
#include <string>
#include <vector>

namespace Core::Leaderboard::Script::Storage {

class LeaderBoardListUserData {
  public:
    struct User {
        std::string extra;
        std::string name;
        double rank = 0;
        double score = 0;
        std::string token;
    };
    struct ResponseUserData {
        User user;
    };
    struct ResponseListUserData {
        std::vector<ResponseUserData> leaderboard;
        std::vector<ResponseUserData> leaderboardAroundMe;
        User user;
    };

    ResponseListUserData data;
    int status = 0;

    /// The answer read from `text`; nothing when it is not JSON or has no `data` object.
    /// Missing or mistyped fields keep their defaults.
    static std::optional<LeaderBoardListUserData> Parse(const std::string& text);
};

}  // namespace Core::Leaderboard::Script::Storage
