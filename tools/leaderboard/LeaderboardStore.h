#pragma once
// Where players and their scores live. Two backends: SQLite in one file (the default, nothing to
// set up) and Redis (several service processes share one). Both order a board by score, higher
// first, and break ties by registration order, earlier first, so every row has its own rank.
//
// Every operation is safe from any thread and throws StoreError on a storage fault. A write
// returns only once it is durable: an acknowledged score survives the process being killed.
#include <cstdint>
#include <optional>
#include <string>

#include "StoreRecords.h"

namespace leaderboard_service {

class LeaderboardStore {
  public:
    virtual ~LeaderboardStore() = default;

    /// Adds a player known by `tokenHash` with `name`; returns the stored player.
    virtual StoredUser CreateUser(const std::string& tokenHash, const std::string& name) = 0;

    /// The player whose stored token hash is `tokenHash`, if any. The caller still compares the
    /// returned hash in constant time before trusting the match.
    virtual std::optional<StoredUser> FindUser(const std::string& tokenHash) = 0;

    /// Replaces the name of player `userId`.
    virtual void SetName(std::int64_t userId, const std::string& name) = 0;

    /// Sets the score of `user` on `board` (created on first use) and returns the row with
    /// its rank after the change.
    virtual BoardRow SetScore(const StoredUser& user, const std::string& board, double score) = 0;

    /// The first `topRows` rows of `board`, and the `span` rows on each side of `user`.
    virtual BoardView View(const StoredUser& user, const std::string& board, int topRows,
                           int span) = 0;
};

}  // namespace leaderboard_service
