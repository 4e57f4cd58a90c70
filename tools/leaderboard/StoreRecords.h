#pragma once
// What the storage backends hand to the service. Ranks count from 0 (the first place).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace leaderboard_service {

/// A registered player as stored: never the token itself, only its hash.
struct StoredUser {
    std::int64_t id = 0;
    std::string name;
    std::string extra;
    std::string tokenHash;
};

/// One player's place on one board.
struct BoardRow {
    std::int64_t userId = 0;
    std::string name;
    std::string extra;
    double score = 0;
    std::int64_t rank = 0;
};

/// A board as one player sees it: the top rows, the rows around the player (the player's own
/// row included) and the player's own row, which is absent while the player has no score there.
struct BoardView {
    std::vector<BoardRow> top;
    std::vector<BoardRow> around;
    std::optional<BoardRow> me;
};

}  // namespace leaderboard_service
