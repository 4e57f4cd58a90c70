#pragma once
// The embedded backend: one SQLite file in the data folder, in WAL mode with full sync, so a
// committed write is on disk before it is acknowledged. Writes queue up for one writer thread,
// which commits whatever is waiting in one transaction: one sync for many players' writes, and
// no answer before that sync. Reads use a pool of connections and see one snapshot each.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "LeaderboardStore.h"

struct sqlite3;

namespace leaderboard_service {

class SqliteStore : public LeaderboardStore {
  public:
    /// The database file inside a data folder.
    static constexpr const char* kFileName = "leaderboard.db";

    /// Opens (creating when needed) `dataDir`/kFileName. Throws StoreError when it cannot.
    explicit SqliteStore(const std::filesystem::path& dataDir);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    StoredUser CreateUser(const std::string& tokenHash, const std::string& name) override;
    std::optional<StoredUser> FindUser(const std::string& tokenHash) override;
    void SetName(std::int64_t userId, const std::string& name) override;
    BoardRow SetScore(const StoredUser& user, const std::string& board, double score) override;
    BoardView View(const StoredUser& user, const std::string& board, int topRows,
                   int span) override;

    class Connection;

  private:
    struct WriteJob;

    /// A reader from the pool (opened when none is free); handed back by the deleter.
    std::shared_ptr<Connection> Reader();
    /// Runs `work` on the writer connection and returns once its transaction is committed;
    /// rethrows what `work` or the commit threw.
    void Write(const std::function<void(Connection&)>& work);
    void WriterLoop();
    void CommitBatch(const std::vector<WriteJob*>& batch);

    std::filesystem::path file_;
    std::unique_ptr<Connection> writer_;
    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::deque<WriteJob*> queue_;
    bool stopping_ = false;
    std::thread writerThread_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Connection>> idleReaders_;
};

}  // namespace leaderboard_service
