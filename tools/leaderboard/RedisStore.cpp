#include "RedisStore.h"

#include <hiredis/hiredis.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "StoreError.h"

namespace leaderboard_service {

namespace {

using Reply = std::unique_ptr<redisReply, decltype(&freeReplyObject)>;
using Command = std::vector<std::string>;

const std::string kPrefix = RedisStore::kKeyPrefix;

std::string TokenKey(const std::string& tokenHash) {
    return kPrefix + "token:" + tokenHash;
}
std::string BoardKey(const std::string& board) {
    return kPrefix + "board:" + board;
}

// Fixed width, so that Redis's tie order (by member text) is registration order.
std::string Member(std::int64_t id) {
    char text[24];
    std::snprintf(text, sizeof text, "%020" PRId64, id);
    return text;
}

std::string UserKey(std::int64_t id) {
    return kPrefix + "user:" + Member(id);
}

std::int64_t ParseId(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

// Sets are ordered ascending, so scores go in negated: rank 0 is then the highest score, and
// ties fall back to the member order.
std::string StoredScore(double score) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", -score);
    return text;
}
double ScoreOf(const std::string& stored) {
    return -std::strtod(stored.c_str(), nullptr) + 0.0;
}

std::string Text(const redisReply* r) {
    return r && r->type == REDIS_REPLY_STRING ? std::string(r->str, r->len) : std::string();
}

// The scripts run atomically and each spares round trips, which matter here: with every write
// synced, Redis answers a round trip only after the sync of its loop. They reach player hashes
// by names they build, so they suit one Redis (not a cluster). ARGV[1] of each is the prefix of
// player hashes.

// KEYS: the id counter. ARGV: prefix, name, token hash, token key. Answers the new id.
constexpr const char* kCreateScript = R"lua(
local id = redis.call('INCR', KEYS[1])
local member = string.format('%020d', id)
redis.call('HSET', ARGV[1] .. member, 'name', ARGV[2], 'extra', '', 'token', ARGV[3])
redis.call('SET', ARGV[4], member)
return id
)lua";

// KEYS: the token key. Answers {member, name, extra, token hash}, or nil for an unknown token.
constexpr const char* kFindScript = R"lua(
local member = redis.call('GET', KEYS[1])
if not member then return false end
local f = redis.call('HMGET', ARGV[1] .. member, 'name', 'extra', 'token')
return {member, f[1], f[2], f[3]}
)lua";

// KEYS: the board. ARGV: prefix, the player's member, top rows, span. One look at the board: the
// top rows and, when the player is on it, the rows around them, each row as member, score, name,
// extra. Answers {top} or {top, around, rank of the first row around, the player's rank}.
constexpr const char* kViewScript = R"lua(
local function rows(list)
  local out = {}
  for i = 1, #list, 2 do
    local f = redis.call('HMGET', ARGV[1] .. list[i], 'name', 'extra')
    table.insert(out, list[i])
    table.insert(out, list[i + 1])
    table.insert(out, f[1] or '')
    table.insert(out, f[2] or '')
  end
  return out
end
local top = rows(redis.call('ZRANGE', KEYS[1], 0, tonumber(ARGV[3]) - 1, 'WITHSCORES'))
local rank = redis.call('ZRANK', KEYS[1], ARGV[2])
if not rank then return {top} end
local first = math.max(rank - tonumber(ARGV[4]), 0)
local around = redis.call('ZRANGE', KEYS[1], first, rank + tonumber(ARGV[4]), 'WITHSCORES')
return {top, rows(around), first, rank}
)lua";

const std::string kUserPrefix = kPrefix + "user:";

}  // namespace

// One connection to Redis, used by one thread at a time.
class RedisStore::Connection {
  public:
    Connection(const std::string& host, int port) {
        const timeval connectTimeout{2, 0};
        context_ = redisConnectWithTimeout(host.c_str(), port, connectTimeout);
        if (!context_ || context_->err) {
            const std::string why = context_ ? context_->errstr : "out of memory";
            redisFree(context_);
            throw StoreError("redis " + host + ":" + std::to_string(port) + ": " + why);
        }
        const timeval commandTimeout{5, 0};
        redisSetTimeout(context_, commandTimeout);
    }
    ~Connection() { redisFree(context_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool broken() const { return broken_; }

    Reply Run(const Command& command) { return std::move(Pipeline({command}).front()); }

    /// Sends every command, then reads every reply; values travel as binary-safe arguments.
    std::vector<Reply> Pipeline(const std::vector<Command>& commands) {
        for (const Command& c : commands) {
            std::vector<const char*> argv;
            std::vector<std::size_t> lengths;
            for (const std::string& a : c) {
                argv.push_back(a.data());
                lengths.push_back(a.size());
            }
            if (redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(),
                                       lengths.data()) != REDIS_OK)
                Fail();
        }
        std::vector<Reply> replies;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            void* raw = nullptr;
            if (redisGetReply(context_, &raw) != REDIS_OK || !raw) Fail();
            replies.emplace_back(static_cast<redisReply*>(raw), &freeReplyObject);
        }
        for (const Reply& r : replies)
            if (r->type == REDIS_REPLY_ERROR) throw StoreError("redis: " + std::string(r->str));
        return replies;
    }

  private:
    [[noreturn]] void Fail() {
        broken_ = true;
        throw StoreError(std::string("redis: ") + (context_->err ? context_->errstr : "no reply"));
    }

    redisContext* context_ = nullptr;
    bool broken_ = false;
};

RedisStore::RedisStore(std::string host, int port) : host_(std::move(host)), port_(port) {
    auto first = std::make_unique<Connection>(host_, port_);
    first->Run({"PING"});
    idle_.push_back(std::move(first));
}

RedisStore::~RedisStore() = default;

std::shared_ptr<RedisStore::Connection> RedisStore::Lease() {
    std::unique_ptr<Connection> c;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!idle_.empty()) {
            c = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    if (!c) c = std::make_unique<Connection>(host_, port_);
    return std::shared_ptr<Connection>(c.release(), [this](Connection* done) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!done->broken()) {
            idle_.emplace_back(done);
            return;
        }
        // A lost connection means Redis went away: the idle ones are as dead, so drop them too
        // instead of failing one request for each after Redis is back.
        delete done;
        idle_.clear();
    });
}

StoredUser RedisStore::CreateUser(const std::string& tokenHash, const std::string& name) {
    const Reply id = Lease()->Run({"EVAL", kCreateScript, "1", kPrefix + "next-id", kUserPrefix,
                                   name, tokenHash, TokenKey(tokenHash)});
    if (id->type != REDIS_REPLY_INTEGER) throw StoreError("redis: registration not stored");
    return {id->integer, name, "", tokenHash};
}

std::optional<StoredUser> RedisStore::FindUser(const std::string& tokenHash) {
    const Reply found = Lease()->Run({"EVAL", kFindScript, "1", TokenKey(tokenHash), kUserPrefix});
    if (found->type != REDIS_REPLY_ARRAY || found->elements != 4) return std::nullopt;
    if (found->element[3]->type != REDIS_REPLY_STRING) return std::nullopt;
    return StoredUser{ParseId(Text(found->element[0])), Text(found->element[1]),
                      Text(found->element[2]), Text(found->element[3])};
}

void RedisStore::SetName(std::int64_t userId, const std::string& name) {
    Lease()->Run({"HSET", UserKey(userId), "name", name});
}

BoardRow RedisStore::SetScore(const StoredUser& user, const std::string& board, double score) {
    const std::string key = BoardKey(board), member = Member(user.id);
    const auto replies =
        Lease()->Pipeline({{"ZADD", key, StoredScore(score), member}, {"ZRANK", key, member}});
    return {user.id, user.name, user.extra, score, replies[1]->integer};
}

BoardView RedisStore::View(const StoredUser& user, const std::string& board, int topRows,
                           int span) {
    const Reply answer =
        Lease()->Run({"EVAL", kViewScript, "1", BoardKey(board), kUserPrefix, Member(user.id),
                      std::to_string(topRows), std::to_string(span)});
    if (answer->type != REDIS_REPLY_ARRAY || answer->elements < 1)
        throw StoreError("redis: unexpected board answer");
    const auto rows = [](const redisReply* list, std::int64_t firstRank) {
        std::vector<BoardRow> out;
        for (std::size_t i = 0; i + 3 < list->elements; i += 4)
            out.push_back({ParseId(Text(list->element[i])), Text(list->element[i + 2]),
                           Text(list->element[i + 3]), ScoreOf(Text(list->element[i + 1])),
                           firstRank + static_cast<std::int64_t>(i / 4)});
        return out;
    };
    BoardView view;
    view.top = rows(answer->element[0], 0);
    if (answer->elements == 4) {
        view.around = rows(answer->element[1], answer->element[2]->integer);
        for (const BoardRow& row : view.around)
            if (row.userId == user.id) view.me = row;
    }
    return view;
}

}  // namespace leaderboard_service
