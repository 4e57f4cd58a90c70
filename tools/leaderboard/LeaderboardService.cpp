/*
 * Turns HTTP requests into calls on the store and the results into JSON. A request first passes
 * the size check, then its route's handler, which identifies the player by token, checks the
 * remaining values and only then calls the store; exceptions end in one handler that answers 503
 * or 500. Handlers run on several pool threads at once and keep no state of their own between
 * requests, so the store has to cope with concurrent calls. Bind() must come before Run(), and
 * Stop() ends Run().
 */
#include "LeaderboardService.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "LeaderboardStore.h"
#include "PlayerName.h"
#include "StoreError.h"
#include "Tokens.h"

namespace leaderboard_service {

namespace {

using nlohmann::json;

// Whole numbers are written without a fraction, as the game sends them.
json Number(double value) {
    // Below 2^53 each whole double converts to an integer exactly. 12.0 is written as 12, while
    // 12.5, larger values and NaN, which is unequal to itself, stay doubles.
    if (std::trunc(value) == value && std::fabs(value) < 9007199254740992.0)
        return static_cast<std::int64_t>(value);
    return value;
}

// A rank of -1 stands for no place on a board, as real ranks start at 0. `token` is empty in rows
// of other players.
json UserJson(const std::string& name, const std::string& extra, std::int64_t rank, double score,
              const std::string& token) {
    return {{"extra", extra},
            {"name", name},
            {"rank", rank},
            {"score", Number(score)},
            {"token", token}};
}

// `token` is the caller's own, and goes only into the caller's own rows.
json RowJson(const BoardRow& row, const StoredUser& caller, const std::string& token) {
    return {{"user", UserJson(row.name, row.extra, row.rank, row.score,
                              row.userId == caller.id ? token : std::string())}};
}

// Even the writes are GET requests, which caches may answer themselves; without no-store a
// repeated score submission might never reach the service, and answers holding tokens could be
// kept.
void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(body.dump(), "application/json");
}

void Fail(httplib::Response& res, int status, const std::string& message) {
    Answer(res, status, {{"status", status}, {"error", message}});
}

// The user answer of requests that are about a player, not one board: no place yet.
void AnswerUser(httplib::Response& res, const StoredUser& user, const std::string& token) {
    Answer(res, 200,
           {{"data", {{"user", UserJson(user.name, user.extra, -1, 0, token)}}}, {"status", 200}});
}

// Keeps a missing parameter apart from one that is present but empty.
std::optional<std::string> Param(const httplib::Request& req, const char* key) {
    if (!req.has_param(key)) return std::nullopt;
    return req.get_param_value(key);
}

// The ranges are spelled out so that the result does not depend on the locale. The name becomes
// part of a storage key, and ':' , which separates the parts of Redis keys, is not among the
// characters taken.
bool ValidBoard(const std::string& board) {
    if (board.empty() || board.size() > LeaderboardService::kMaxBoardName) return false;
    for (char c : board) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// A plain decimal: optional minus, at most 15 digits before and 6 after the point, so that
// every accepted value is held exactly enough by a double.
std::optional<double> ParseScore(const std::string& text) {
    // Counts digits on each side of the point while `i` walks the text. "-12.50" gives whole 2 and
    // fraction 2 and is taken.
    std::size_t i = text.starts_with('-') ? 1 : 0, whole = 0, fraction = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++whole;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++fraction;
        // A point needs a digit after it, so "12." is refused.
        if (fraction == 0) return std::nullopt;
    }
    // Anything left over stops `i` early: "1e5" halts at the 'e'. ".5" and "-" fail for having no
    // whole digit.
    if (i != text.size() || whole == 0 || whole > 15 || fraction > 6) return std::nullopt;
    // Adding 0.0 turns the negative zero parsed from "-0" into plain zero.
    return std::strtod(text.c_str(), nullptr) + 0.0;
}

}  // namespace

LeaderboardService::LeaderboardService(LeaderboardStore& store, ServiceLimits limits)
    : store_(store), limits_(limits), server_(std::make_unique<httplib::Server>()) {
    const int threads = limits_.threads;
    // The server calls this factory when serving starts and owns the pool it returns. A kept-alive
    // connection holds its thread while it stays open, so the thread count bounds connections, not
    // just requests.
    server_->new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    server_->set_keep_alive_max_count(1000);
    // Answers are small and single: without this, Nagle and delayed ACKs add 40 ms to each.
    server_->set_tcp_nodelay(true);
    server_->set_payload_max_length(limits_.maxRequestBytes);
    // Address reuse lets a restarted service bind at once; port sharing is left off, so a
    // second service on a busy port fails instead of splitting the traffic unseen.
    server_->set_socket_options([this](int socket) {
        // Setting this callback replaces the library's default socket options. It is also where
        // the raw socket becomes visible, so it is kept for Bind().
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = socket;
    });
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Target and body share one cap: with a limit of 4096, a 4000-byte target and a 100-byte
        // body are refused together. Unhandled lets routing go on.
        if (req.target.size() + req.body.size() <= limits_.maxRequestBytes)
            return httplib::Server::HandlerResponse::Unhandled;
        Fail(res, 413, "request too large");
        return httplib::Server::HandlerResponse::Handled;
    });
    server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The library refuses overlong request lines itself, as 414; to a client they are one
        // more request over the cap.
        if (res.status == 414) res.status = 413;
        // This handler also runs for errors the service answered itself; their bodies, such as
        // "missing token", must not be overwritten.
        if (!res.body.empty()) return;
        Fail(res, res.status, res.status == 404 ? "not found" : "request refused");
    });
    server_->set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
            // The details go to stderr only, and the client gets a fixed text.
            try {
                std::rethrow_exception(error);
            } catch (const StoreError& e) {
                std::fprintf(stderr, "pondlet-leaderboard: %s\n", e.what());
                Fail(res, 503, "storage unavailable");
            } catch (const std::exception& e) {
                std::fprintf(stderr, "pondlet-leaderboard: %s\n", e.what());
                Fail(res, 500, "internal error");
            }
        });
    // A pattern must match the whole path, so the user path does not swallow the edit and score
    // paths below it.
    Route(kUserPath, &LeaderboardService::Register);
    Route(kEditPath, &LeaderboardService::Edit);
    Route(kScorePath, &LeaderboardService::Score);
    Route(kLeaderboardPath, &LeaderboardService::Fetch);
}

LeaderboardService::~LeaderboardService() {
    Stop();
}

void LeaderboardService::Route(const char* path,
                               void (LeaderboardService::*handler)(const httplib::Request&,
                                                                   httplib::Response&)) {
    // The stored lambda holds `this`, which is why the service must stay at one address; copying
    // is deleted.
    server_->Get(path, [this, handler](const httplib::Request& req, httplib::Response& res) {
        (this->*handler)(req, res);
    });
}

int LeaderboardService::Bind(const std::string& address, int port) {
    // The two library calls report differently, one with a port or a negative number, the other
    // with a bool; both are brought to a port or -1.
    const int bound = port == 0 ? server_->bind_to_any_port(address)
                                : (server_->bind_to_port(address, port) ? port : -1);
    if (bound < 0)
        throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port));
    // The library listens with a tiny backlog; a burst of new connections would then wait for
    // SYN retries. Listening again on the same socket only raises the queue.
    if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
    return bound;
}

bool LeaderboardService::Run() {
    return server_->listen_after_bind();
}

void LeaderboardService::Stop() {
    server_->stop();
}

// A null result means the 401 is already written, so callers must return at once without answering
// again.
std::unique_ptr<StoredUser> LeaderboardService::Authenticate(const httplib::Request& req,
                                                             httplib::Response& res) {
    const auto token = Param(req, "token");
    if (!token || token->empty()) {
        Fail(res, 401, "missing token");
        return nullptr;
    }
    // Malformed tokens never reach the store, yet get the same answer as well-formed ones that
    // nobody holds.
    if (Tokens::WellFormed(*token)) {
        const std::string hash = Tokens::Hash(*token);
        auto user = store_.FindUser(hash);
        if (user && Tokens::SameHash(user->tokenHash, hash))
            return std::make_unique<StoredUser>(std::move(*user));
    }
    Fail(res, 401, "unknown token");
    return nullptr;
}

// The store receives only the hash. The plain token exists in this answer alone and cannot be read
// back later.
void LeaderboardService::Register(const httplib::Request&, httplib::Response& res) {
    const std::string token = Tokens::Issue();
    const StoredUser user = store_.CreateUser(Tokens::Hash(token), PlayerName::kDefault);
    AnswerUser(res, user, token);
}

void LeaderboardService::Edit(const httplib::Request& req, httplib::Response& res) {
    auto user = Authenticate(req, res);
    if (!user) return;
    const auto raw = Param(req, "name");
    if (!raw) return Fail(res, 400, "missing name");
    // A name of 40 letters is cut to 32 rather than refused, and the answer shows the player what
    // was kept.
    const auto name = PlayerName::Cap(*raw);
    if (!name) return Fail(res, 400, "name must be non-empty UTF-8 text");
    store_.SetName(user->id, *name);
    // `user` was read before the write, so its name is brought up to date for the answer.
    user->name = *name;
    AnswerUser(res, *user, req.get_param_value("token"));
}

void LeaderboardService::Score(const httplib::Request& req, httplib::Response& res) {
    auto user = Authenticate(req, res);
    if (!user) return;
    const auto text = Param(req, "score");
    // A missing score and a malformed one both end as nullopt and share one answer.
    const auto score = text ? ParseScore(*text) : std::nullopt;
    if (!score) return Fail(res, 400, "score must be a plain decimal number");
    const auto board = Param(req, "leaderboard");
    if (!board || !ValidBoard(*board)) return Fail(res, 400, "unknown leaderboard name");
    // All checks come before this call, so a refused request changes nothing. The score is handed
    // on without comparing it with the player's earlier one.
    const BoardRow row = store_.SetScore(*user, *board, *score);
    const std::string token = req.get_param_value("token");
    Answer(res, 200,
           {{"data", {{"user", UserJson(row.name, row.extra, row.rank, row.score, token)}}},
            {"status", 200}});
}

void LeaderboardService::Fetch(const httplib::Request& req, httplib::Response& res) {
    auto user = Authenticate(req, res);
    if (!user) return;
    const auto board = Param(req, "leaderboard");
    if (!board || !ValidBoard(*board)) return Fail(res, 400, "unknown leaderboard name");
    const BoardView view = store_.View(*user, *board, limits_.topRows, limits_.aroundSpan);
    const std::string token = req.get_param_value("token");
    // Created as arrays because a default json value is null; an empty board then gives [] in the
    // answer.
    json top = json::array(), around = json::array();
    for (const BoardRow& row : view.top)
        top.push_back(RowJson(row, *user, token));
    for (const BoardRow& row : view.around)
        around.push_back(RowJson(row, *user, token));
    // A player without a score on this board has no place there yet.
    const json me =
        view.me ? UserJson(view.me->name, view.me->extra, view.me->rank, view.me->score, token)
                : UserJson(user->name, user->extra, -1, 0, token);
    Answer(res, 200,
           {{"data", {{"leaderboard", top}, {"leaderboardAroundMe", around}, {"user", me}}},
            {"status", 200}});
}

}  // namespace leaderboard_service
