#pragma once
// The shared backend, for when players outgrow one machine: every service process talks to the
// same Redis, so any of them answers any request. A sorted set per board, a hash per player and
// a key from each token hash to its player. Durability is Redis's: run it with appendonly yes
// and appendfsync always, so a write is on disk before Redis replies and we acknowledge.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LeaderboardStore.h"

namespace leaderboard_service {

class RedisStore : public LeaderboardStore {
  public:
    /// Prefix of every key this service writes, so a Redis can be shared with other uses.
    static constexpr const char* kKeyPrefix = "pondlet:lb:";

    /// Connects to `host`:`port` once to check it is there; throws StoreError when not.
    RedisStore(std::string host, int port);
    ~RedisStore() override;
    RedisStore(const RedisStore&) = delete;
    RedisStore& operator=(const RedisStore&) = delete;

    StoredUser CreateUser(const std::string& tokenHash, const std::string& name) override;
    std::optional<StoredUser> FindUser(const std::string& tokenHash) override;
    void SetName(std::int64_t userId, const std::string& name) override;
    BoardRow SetScore(const StoredUser& user, const std::string& board, double score) override;
    BoardView View(const StoredUser& user, const std::string& board, int topRows,
                   int span) override;

    class Connection;

  private:
    /// A connection from the pool (opened when none is free). A connection that failed is
    /// dropped with every idle one instead of going back, so the next calls reconnect.
    std::shared_ptr<Connection> Lease();

    std::string host_;
    int port_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace leaderboard_service
