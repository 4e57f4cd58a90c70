/*
 * Keeps players and scores in SQLite, with one connection for writing and a pool for reading. A
 * write puts its statements in a callable, queues a job that refers to it and blocks on a future;
 * the writer thread takes the whole queue, runs each job in a savepoint, commits once and only
 * then answers. A read leases a pooled connection, which goes back when its last shared pointer is
 * gone. The queue and the pool have a mutex each, and the two paths meet only in the database
 * file. Statements are cached per connection and reset after use, since an unfinished one keeps
 * its read snapshot open.
 */
#include "SqliteStore.h"

#include <sqlite3.h>

#include <exception>
#include <future>
#include <unordered_map>
#include <utility>

#include "StoreError.h"

namespace leaderboard_service {

namespace {

// Safe to run at every start because of IF NOT EXISTS. scores_by_rank holds the ranking order
// itself, ties going to the lower user_id, so the rank and neighbour queries can walk it; their
// ORDER BY and comparisons must keep matching it.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users(
    id INTEGER PRIMARY KEY,
    token_hash TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    extra TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS scores(
    board TEXT NOT NULL,
    user_id INTEGER NOT NULL REFERENCES users(id),
    score REAL NOT NULL,
    PRIMARY KEY(board, user_id)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(board, score DESC, user_id);
)sql";

constexpr const char* kInsertUser = "INSERT INTO users(token_hash, name) VALUES(?1, ?2)";
constexpr const char* kFindUser =
    "SELECT id, name, extra, token_hash FROM users WHERE token_hash = ?1";
constexpr const char* kSetName = "UPDATE users SET name = ?2 WHERE id = ?1";
// The new score replaces the old one even when it is lower; no best score is kept.
constexpr const char* kUpsertScore =
    "INSERT INTO scores(board, user_id, score) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(board, user_id) DO UPDATE SET score = excluded.score";
constexpr const char* kScoreOf = "SELECT score FROM scores WHERE board = ?1 AND user_id = ?2";
// Rows ahead of (score ?2, player ?3): a higher score, or the same score registered earlier.
constexpr const char* kRankOf =
    "SELECT COUNT(*) FROM scores WHERE board = ?1 AND score >= ?2 "
    "AND (score > ?2 OR user_id < ?3)";
constexpr const char* kTop =
    "SELECT s.user_id, u.name, u.extra, s.score FROM scores s JOIN users u ON u.id = s.user_id "
    "WHERE s.board = ?1 ORDER BY s.score DESC, s.user_id LIMIT ?2";
// Nearest first in both directions.
constexpr const char* kAbove =
    "SELECT s.user_id, u.name, u.extra, s.score FROM scores s JOIN users u ON u.id = s.user_id "
    "WHERE s.board = ?1 AND s.score >= ?2 AND (s.score > ?2 OR s.user_id < ?3) "
    "ORDER BY s.score ASC, s.user_id DESC LIMIT ?4";
// For player 7 with score 50, the rows (50, player 9) and (40, player 2) are below, while (50,
// player 3) is above. The score <= ?2 term adds nothing to the bracket logically, but gives the
// index a plain range to seek.
constexpr const char* kBelow =
    "SELECT s.user_id, u.name, u.extra, s.score FROM scores s JOIN users u ON u.id = s.user_id "
    "WHERE s.board = ?1 AND s.score <= ?2 AND (s.score < ?2 OR s.user_id > ?3) "
    "ORDER BY s.score DESC, s.user_id ASC LIMIT ?4";

// SQL NULL becomes an empty string. The text is fetched before its byte count, since fetching may
// convert the value, and it is copied because SQLite's pointer dies with the next step or reset.
std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

}  // namespace

// One database connection with its prepared statements, used by one thread at a time.
class SqliteStore::Connection {
  public:
    explicit Connection(const std::filesystem::path& file) {
        // NOMUTEX turns off SQLite's own locking of the connection, so correctness rests on one
        // thread using it at a time.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // SQLite usually returns a handle even when opening fails. The message belongs to that
            // handle, so it is copied before the close.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("cannot open " + file.string() + ": " + why);
        }
        sqlite3_busy_timeout(db_, 5000);
        // FULL: the WAL is synced at every commit, so an acknowledged write survives a crash
        // of the machine too, not only of this process.
        Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    }
    ~Connection() {
        // Statements go first: sqlite3_close refuses to close a connection that still has some.
        for (auto& [sql, stmt] : statements_)
            sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string why = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw StoreError("sqlite: " + why);
        }
    }

    /// The statement for `sql`, reset and unbound, prepared once per connection.
    sqlite3_stmt* Statement(const char* sql) {
        // The key is the address of the text, not its content. Pass only the constants above: a
        // temporary buffer could reuse an address and get another query's statement.
        auto it = statements_.find(sql);
        if (it != statements_.end()) {
            sqlite3_reset(it->second);
            sqlite3_clear_bindings(it->second);
            return it->second;
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
            SQLITE_OK)
            Fail();
        statements_.emplace(sql, stmt);
        return stmt;
    }

    void Bind(sqlite3_stmt* s, int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the
        // call.
        Check(sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
    }
    // An int would be ambiguous between this overload and the double one, so callers convert it to
    // std::int64_t first.
    void Bind(sqlite3_stmt* s, int index, std::int64_t value) {
        Check(sqlite3_bind_int64(s, index, value));
    }
    void Bind(sqlite3_stmt* s, int index, double value) {
        Check(sqlite3_bind_double(s, index, value));
    }

    /// Steps once: true while a row is there, false when done.
    bool Step(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail();
    }

    /// Runs a statement that returns no rows and releases its locks.
    void Run(sqlite3_stmt* s) {
        Step(s);
        sqlite3_reset(s);
    }

    // Meaningful only right after an insert on this same connection, before another insert
    // replaces it.
    std::int64_t LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

    /// Rows of the shape (user_id, name, extra, score) with ranks from `first` by `step`.
    std::vector<BoardRow> Rows(sqlite3_stmt* s, std::int64_t first, std::int64_t step) {
        std::vector<BoardRow> rows;
        // With first 4 and step -1 the rows get ranks 4, 3, 2: the query must deliver them in the
        // direction of step.
        for (std::int64_t rank = first; Step(s); rank += step)
            rows.push_back({sqlite3_column_int64(s, 0), ColumnText(s, 1), ColumnText(s, 2),
                            sqlite3_column_double(s, 3), rank});
        sqlite3_reset(s);
        return rows;
    }

    // The rank is the number of rows ahead, so first place is 0. With 90 (player 4), 70 (player 2)
    // and 70 (player 5), player 5 gets rank 2. COUNT yields one row even for an empty board, so
    // the result of Step needs no test.
    std::int64_t RankOf(const std::string& board, double score, std::int64_t userId) {
        sqlite3_stmt* s = Statement(kRankOf);
        Bind(s, 1, board);
        Bind(s, 2, score);
        Bind(s, 3, userId);
        Step(s);
        const std::int64_t rank = sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
        return rank;
    }

  private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail();
    }
    // Reads the connection's latest error, so call it before anything else uses the connection.
    [[noreturn]] void Fail() { throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_)); }

    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

namespace {

// Begins a transaction and rolls it back unless committed, so a throw leaves no lock behind.
class Transaction {
  public:
    // If BEGIN throws, the object was never built and its destructor does not run, so no ROLLBACK
    // is sent for a transaction that never began.
    Transaction(SqliteStore::Connection& c, const char* begin) : c_(c) { c_.Exec(begin); }
    ~Transaction() {
        if (!open_) return;
        try {
            c_.Exec("ROLLBACK");
        } catch (const StoreError&) {
            // Nothing left to undo: SQLite already ended the transaction after the fault.
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        c_.Exec("COMMIT");
        // Cleared only after COMMIT succeeded, so a failed commit is still rolled back by the
        // destructor.
        open_ = false;
    }

  private:
    SqliteStore::Connection& c_;
    bool open_ = true;
};

}  // namespace

// Lives on the stack of the thread that waits in Write, and so does the callable it refers to.
// Both stay valid only until done is answered.
struct SqliteStore::WriteJob {
    const std::function<void(Connection&)>& work;
    std::promise<void> done;
};

SqliteStore::SqliteStore(const std::filesystem::path& dataDir) : file_(dataDir / kFileName) {
    // The connection and the tables are ready before the thread starts. From then on only the
    // writer thread touches writer_.
    writer_ = std::make_unique<Connection>(file_);
    writer_->Exec(kSchema);
    writerThread_ = std::thread([this] { WriterLoop(); });
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Set under the mutex, so the writer cannot miss it between testing its condition and
        // going to sleep. Writes already queued are still committed before the join returns; no
        // other thread may be using the store by then.
        stopping_ = true;
    }
    queued_.notify_one();
    writerThread_.join();
}

void SqliteStore::Write(const std::function<void(Connection&)>& work) {
    WriteJob job{work, {}};
    auto done = job.done.get_future();
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.push_back(&job);
    }
    queued_.notify_one();
    done.get();
}

void SqliteStore::WriterLoop() {
    for (;;) {
        std::vector<WriteJob*> batch;
        {
            std::unique_lock<std::mutex> lock(queueMutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and every write is answered
            // The queue is emptied under the lock but worked on outside it, so callers can queue
            // during a slow sync. Three writes that arrive meanwhile share the next commit.
            batch.assign(queue_.begin(), queue_.end());
            queue_.clear();
        }
        CommitBatch(batch);
    }
}

void SqliteStore::CommitBatch(const std::vector<WriteJob*>& batch) {
    // Each job in a savepoint of its own, so one failing write does not undo the others.
    std::vector<std::exception_ptr> errors(batch.size());
    try {
        // IMMEDIATE takes the write lock at once, so a conflict with another process shows here
        // and not halfway through the jobs.
        Transaction t(*writer_, "BEGIN IMMEDIATE");
        for (std::size_t i = 0; i < batch.size(); ++i) {
            writer_->Exec("SAVEPOINT job");
            try {
                batch[i]->work(*writer_);
            } catch (...) {
                errors[i] = std::current_exception();
                // ROLLBACK TO undoes the job's changes but leaves the savepoint on the stack, so
                // the RELEASE below is needed after a failure too.
                writer_->Exec("ROLLBACK TO job");
            }
            writer_->Exec("RELEASE job");
        }
        t.Commit();
    } catch (...) {
        // Nothing of the batch was committed: every write in it fails.
        for (auto& e : errors)
            if (!e) e = std::current_exception();
    }
    // Answers go out only after the commit or its failure. An answered job must not be touched
    // again, as its owner may already have returned and destroyed it.
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (errors[i]) {
            batch[i]->done.set_exception(errors[i]);
        } else {
            batch[i]->done.set_value();
        }
    }
}

std::shared_ptr<SqliteStore::Connection> SqliteStore::Reader() {
    std::unique_ptr<Connection> c;
    {
        std::lock_guard<std::mutex> lock(readersMutex_);
        if (!idleReaders_.empty()) {
            c = std::move(idleReaders_.back());
            idleReaders_.pop_back();
        }
    }
    // Opened outside the lock, so a slow open does not hold up other readers. The pool grows to
    // the highest number of simultaneous reads and does not shrink.
    if (!c) c = std::make_unique<Connection>(file_);
    // The deleter returns the connection instead of destroying it. It uses this, so every lease
    // must end before the store does.
    return std::shared_ptr<Connection>(c.release(), [this](Connection* done) {
        std::lock_guard<std::mutex> lock(readersMutex_);
        idleReaders_.emplace_back(done);
    });
}

StoredUser SqliteStore::CreateUser(const std::string& tokenHash, const std::string& name) {
    StoredUser user{0, name, "", tokenHash};
    // The lambda fills user.id on the writer thread; Write returns only after that, so reading it
    // below is no race. A token hash already present breaks the UNIQUE rule and surfaces as
    // StoreError.
    Write([&](Connection& c) {
        sqlite3_stmt* s = c.Statement(kInsertUser);
        c.Bind(s, 1, tokenHash);
        c.Bind(s, 2, name);
        c.Run(s);
        user.id = c.LastInsertId();
    });
    return user;
}

std::optional<StoredUser> SqliteStore::FindUser(const std::string& tokenHash) {
    auto c = Reader();
    sqlite3_stmt* s = c->Statement(kFindUser);
    c->Bind(s, 1, tokenHash);
    std::optional<StoredUser> found;
    if (c->Step(s))
        found = StoredUser{sqlite3_column_int64(s, 0), ColumnText(s, 1), ColumnText(s, 2),
                           ColumnText(s, 3)};
    // Ends the implicit read transaction before the connection goes back to the pool.
    sqlite3_reset(s);
    return found;
}

void SqliteStore::SetName(std::int64_t userId, const std::string& name) {
    // An id that matches no row changes nothing and raises no error.
    Write([&](Connection& c) {
        sqlite3_stmt* s = c.Statement(kSetName);
        c.Bind(s, 1, userId);
        c.Bind(s, 2, name);
        c.Run(s);
    });
}

BoardRow SqliteStore::SetScore(const StoredUser& user, const std::string& board, double score) {
    BoardRow row{user.id, user.name, user.extra, score, 0};
    Write([&](Connection& c) {
        sqlite3_stmt* s = c.Statement(kUpsertScore);
        c.Bind(s, 1, board);
        c.Bind(s, 2, user.id);
        c.Bind(s, 3, score);
        c.Run(s);
        // Counted in the same job as the upsert, so the rank includes this score and earlier jobs
        // of the batch, but not later ones.
        row.rank = c.RankOf(board, score, user.id);
    });
    return row;
}

BoardView SqliteStore::View(const StoredUser& user, const std::string& board, int topRows,
                            int span) {
    auto c = Reader();
    // One transaction gives all the queries below the same snapshot, so a score written meanwhile
    // cannot make the ranks disagree. Declared after c, it ends before the connection is handed
    // back.
    Transaction t(*c, "BEGIN");
    BoardView view;
    sqlite3_stmt* s = c->Statement(kTop);
    c->Bind(s, 1, board);
    c->Bind(s, 2, std::int64_t{topRows});
    view.top = c->Rows(s, 0, 1);

    s = c->Statement(kScoreOf);
    c->Bind(s, 1, board);
    c->Bind(s, 2, user.id);
    const bool ranked = c->Step(s);
    const double score = ranked ? sqlite3_column_double(s, 0) : 0;
    sqlite3_reset(s);
    // Without a score on this board, me stays absent and around stays empty; top is filled either
    // way.
    if (ranked) {
        const std::int64_t rank = c->RankOf(board, score, user.id);
        view.me = BoardRow{user.id, user.name, user.extra, score, rank};
        const auto neighbours = [&](const char* sql, std::int64_t step) {
            sqlite3_stmt* n = c->Statement(sql);
            c->Bind(n, 1, board);
            c->Bind(n, 2, score);
            c->Bind(n, 3, user.id);
            c->Bind(n, 4, std::int64_t{span});
            return c->Rows(n, rank + step, step);
        };
        const auto above = neighbours(kAbove, -1);
        const auto below = neighbours(kBelow, 1);
        // Above came nearest first, so it is reversed. At rank 5 with span 2 it holds ranks 4, 3
        // and below holds 6, 7, and around reads 3, 4, 5, 6, 7.
        view.around.assign(above.rbegin(), above.rend());
        view.around.push_back(*view.me);
        view.around.insert(view.around.end(), below.begin(), below.end());
    }
    t.Commit();
    return view;
}

}  // namespace leaderboard_service
