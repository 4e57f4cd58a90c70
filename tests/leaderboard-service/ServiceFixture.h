#pragma once
// Fixture of the tests every backend must pass: a fresh store of the backend under test (SQLite
// in a temp folder, or a Redis of the test's own) behind a running service, and small helpers
// that speak the service's requests.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "LeaderboardStore.h"
#include "RedisServerProcess.h"
#include "RunningService.h"
#include "TempDir.h"

enum class Backend { Sqlite, Redis };

/// Names the rows of a backend-parameterised suite "Sqlite" and "Redis".
std::string BackendName(const ::testing::TestParamInfo<Backend>& info);
void PrintTo(Backend backend, std::ostream* out);

struct HttpAnswer {
    int status = 0;  ///< 0 when no answer came
    std::string body;
    nlohmann::json Json() const { return nlohmann::json::parse(body); }
};

class ServiceFixture : public ::testing::Test {
  public:
    /// Percent-encodes `pairs` as a query after `path`.
    static std::string Target(const std::string& path,
                              const std::vector<std::pair<std::string, std::string>>& pairs);
    /// One GET to the service on loopback `port`.
    static HttpAnswer GetFrom(int port, const std::string& target);

  protected:
    static constexpr const char* kBoard = "game_quillorbit_android_pondlet_1.1_levels";
    static constexpr int kTopRows = 3;
    static constexpr int kSpan = 2;

    /// Starts a fresh store of `backend` and a service on it; skips without redis-server.
    void Start(Backend backend);
    void TearDown() override;

    /// Opens one more store on the same data, as a second service process would.
    std::unique_ptr<leaderboard_service::LeaderboardStore> OpenStore();

    /// Brings the service back on the same data with a new store: Redis is killed with SIGKILL
    /// first; SQLite is closed and opened again (the kill of a real process is in
    /// ServiceProcessTest).
    void RestartStorage();

    HttpAnswer Get(const std::string& target) const { return GetFrom(service_->port(), target); }

    /// Registers a new player and returns their token.
    std::string Register();
    nlohmann::json Rename(const std::string& token, const std::string& name);
    nlohmann::json Submit(const std::string& token, const std::string& score,
                          const std::string& board = kBoard);
    nlohmann::json Fetch(const std::string& token, const std::string& board = kBoard);
    /// Every file the backend wrote, read as one text (for looking for what must not be kept).
    std::string StoredBytes() const;

    static leaderboard_service::ServiceLimits Limits();

    Backend backend_ = Backend::Sqlite;
    TempDir dir_;
    std::unique_ptr<RedisServerProcess> redis_;
    std::unique_ptr<leaderboard_service::LeaderboardStore> store_;
    std::unique_ptr<RunningService> service_;
};

/// The suites every backend must pass, one row per backend.
class ServiceTest : public ServiceFixture, public ::testing::WithParamInterface<Backend> {
  protected:
    void SetUp() override { Start(GetParam()); }
};
