#pragma once
// The HTTP face of the leaderboard: registration, name change, score submission and board
// fetch, every one a GET with its values in the query, every answer a JSON object with a
// `status`. Ranks count from 0. Rows of other players never carry a token.
//
//     GET /api/v1/gamesdk/user                                          a new player + token
//     GET /api/v1/gamesdk/user/edit?token=T&name=N                      rename
//     GET /api/v1/gamesdk/user/score?token=T&score=S&leaderboard=B      set the score on B
//     GET /api/v1/gamesdk/leaderboard?token=T&leaderboard=B             top, around me, me
#include <cstddef>
#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace leaderboard_service {

class LeaderboardStore;
struct StoredUser;

/// How much the service gives and takes.
struct ServiceLimits {
    std::size_t maxRequestBytes = 4096;  ///< longer request targets or bodies get 413
    int topRows = 100;                   ///< rows of a board's top list
    int aroundSpan = 5;                  ///< rows shown on each side of the player
    int threads = 32;                    ///< connections served at once
};

class LeaderboardService {
  public:
    static constexpr const char* kUserPath = "/api/v1/gamesdk/user";
    static constexpr const char* kEditPath = "/api/v1/gamesdk/user/edit";
    static constexpr const char* kScorePath = "/api/v1/gamesdk/user/score";
    static constexpr const char* kLeaderboardPath = "/api/v1/gamesdk/leaderboard";
    /// Longest board name taken; board names are letters, digits, '.', '_' and '-'.
    static constexpr std::size_t kMaxBoardName = 128;

    /// Serves `store`, which must outlive the service.
    explicit LeaderboardService(LeaderboardStore& store, ServiceLimits limits = {});
    ~LeaderboardService();
    LeaderboardService(const LeaderboardService&) = delete;
    LeaderboardService& operator=(const LeaderboardService&) = delete;

    /// Starts listening on `address`:`port` (0 picks a free port) and returns the port.
    /// Throws std::runtime_error when the address cannot be bound.
    int Bind(const std::string& address, int port);

    /// Serves on the bound socket until Stop(); returns false when serving failed.
    bool Run();

    /// Makes Run() return; safe from any thread, also before Run() has begun.
    void Stop();

  private:
    void Register(const httplib::Request& req, httplib::Response& res);
    void Edit(const httplib::Request& req, httplib::Response& res);
    void Score(const httplib::Request& req, httplib::Response& res);
    void Fetch(const httplib::Request& req, httplib::Response& res);
    /// The player the request's token belongs to; otherwise answers 401 and gives nothing.
    std::unique_ptr<StoredUser> Authenticate(const httplib::Request& req, httplib::Response& res);
    void Route(const char* path,
               void (LeaderboardService::*handler)(const httplib::Request&, httplib::Response&));

    LeaderboardStore& store_;
    ServiceLimits limits_;
    std::unique_ptr<httplib::Server> server_;
    int listenSocket_ = -1;
};

}  // namespace leaderboard_service
