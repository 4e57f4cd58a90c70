#include "RedisStore.h"

#include <hiredis/hiredis.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "StoreError.h"

namespace leaderboard_service {

namespace {

using Reply = std::unique_ptr<redisReply, decltype(&freeReplyObject)>;
using Command = std::vector<std::string>;

const std::string kPrefix = RedisStore::kKeyPrefix;

std::string UserKey(std::int64_t id) {
    return kPrefix + "user:" + std::to_string(id);
}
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

// One atomic look at a board: the top rows and, when the player is on it, the rows around them.
// Answers {top} or {top, around, first rank of around, player's rank}.
constexpr const char* kViewScript = R"lua(
local top = redis.call('ZRANGE', KEYS[1], 0, tonumber(ARGV[2]) - 1, 'WITHSCORES')
local rank = redis.call('ZRANK', KEYS[1], ARGV[1])
if not rank then return {top} end
local span = tonumber(ARGV[3])
local first = rank - span
if first < 0 then first = 0 end
return {top, redis.call('ZRANGE', KEYS[1], first, rank + span, 'WITHSCORES'), first, rank}
)lua";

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
    auto c = Lease();
    const Reply next = c->Run({"INCR", kPrefix + "next-id"});
    const std::int64_t id = next->integer;
    const auto replies =
        c->Pipeline({{"MULTI"},
                     {"HSET", UserKey(id), "name", name, "extra", "", "token", tokenHash},
                     {"SET", TokenKey(tokenHash), std::to_string(id)},
                     {"EXEC"}});
    if (replies.back()->type != REDIS_REPLY_ARRAY) throw StoreError("redis: registration aborted");
    return {id, name, "", tokenHash};
}

std::optional<StoredUser> RedisStore::FindUser(const std::string& tokenHash) {
    auto c = Lease();
    const Reply id = c->Run({"GET", TokenKey(tokenHash)});
    if (id->type != REDIS_REPLY_STRING) return std::nullopt;
    StoredUser user{ParseId(Text(id.get())), "", "", ""};
    const Reply fields = c->Run({"HMGET", UserKey(user.id), "name", "extra", "token"});
    if (fields->type != REDIS_REPLY_ARRAY || fields->elements != 3) return std::nullopt;
    if (fields->element[2]->type != REDIS_REPLY_STRING) return std::nullopt;
    user.name = Text(fields->element[0]);
    user.extra = Text(fields->element[1]);
    user.tokenHash = Text(fields->element[2]);
    return user;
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
    auto c = Lease();
    const Reply answer = c->Run({"EVAL", kViewScript, "1", BoardKey(board), Member(user.id),
                                 std::to_string(topRows), std::to_string(span)});
    if (answer->type != REDIS_REPLY_ARRAY || answer->elements < 1)
        throw StoreError("redis: unexpected board answer");

    // Names and extras of everyone shown, fetched in one round trip.
    std::vector<std::int64_t> ids;
    std::unordered_map<std::int64_t, std::size_t> slot;
    const auto collect = [&](const redisReply* list) {
        for (std::size_t i = 0; i + 1 < list->elements; i += 2) {
            const std::int64_t id = ParseId(Text(list->element[i]));
            if (slot.emplace(id, ids.size()).second) ids.push_back(id);
        }
    };
    for (std::size_t part = 0; part < answer->elements && part < 2; ++part)
        collect(answer->element[part]);
    std::vector<Command> lookups;
    for (std::int64_t id : ids)
        lookups.push_back({"HMGET", UserKey(id), "name", "extra"});
    const auto people = lookups.empty() ? std::vector<Reply>{} : c->Pipeline(lookups);

    const auto rows = [&](const redisReply* list, std::int64_t firstRank) {
        std::vector<BoardRow> out;
        for (std::size_t i = 0; i + 1 < list->elements; i += 2) {
            BoardRow row{ParseId(Text(list->element[i])), "", "",
                         ScoreOf(Text(list->element[i + 1])),
                         firstRank + static_cast<std::int64_t>(i / 2)};
            const redisReply* who = people[slot.at(row.userId)].get();
            if (who->type == REDIS_REPLY_ARRAY && who->elements == 2) {
                row.name = Text(who->element[0]);
                row.extra = Text(who->element[1]);
            }
            out.push_back(std::move(row));
        }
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
