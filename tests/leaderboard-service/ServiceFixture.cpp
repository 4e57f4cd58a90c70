/*
 * Puts a store and a running service in front of each test and turns the service's requests into
 * one-line helpers. Start builds from the bottom up: Redis if needed, then the store, then the
 * service that refers to it; TearDown and RestartStorage take them down in reverse. Register,
 * Rename, Submit and Fetch build a target, send it with Get and expect status 200 before reading
 * the JSON, so they need Start to have completed.
 */
#include "ServiceFixture.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

#include "RedisStore.h"
#include "SqliteStore.h"

using leaderboard_service::LeaderboardService;
using leaderboard_service::LeaderboardStore;
using leaderboard_service::RedisStore;
using leaderboard_service::ServiceLimits;
using leaderboard_service::SqliteStore;

// Becomes the last part of the test name, as in
// Backends/RankingTest.ConcurrentSubmitsAreAllKept/Redis.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Redis";
}

// GoogleTest finds this overload by argument-dependent lookup and uses it when it prints the
// parameter.
void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::Sqlite ? "Sqlite" : "Redis");
}

// Small row limits let a handful of players overflow the top rows and reach both ends of the
// window.
ServiceLimits ServiceFixture::Limits() {
    ServiceLimits limits;
    limits.topRows = kTopRows;
    limits.aroundSpan = kSpan;
    limits.threads = 8;
    return limits;
}

void ServiceFixture::Start(Backend backend) {
    backend_ = backend;
    if (backend == Backend::Redis) {
        // The skip macro returns only from Start, leaving store and service null, so a SetUp that
        // calls Start must not go on to use them.
        if (RedisServerProcess::Binary().empty())
            GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server); the "
                            "Redis backend is not tested here";
        redis_ = std::make_unique<RedisServerProcess>(dir_.path());
    }
    store_ = OpenStore();
    service_ = std::make_unique<RunningService>(*store_, Limits());
}

// The service goes first because its thread uses the store until joined; Redis goes last because
// the store is its client.
void ServiceFixture::TearDown() {
    service_.reset();
    store_.reset();
    redis_.reset();
}

std::unique_ptr<LeaderboardStore> ServiceFixture::OpenStore() {
    if (backend_ == Backend::Redis)
        return std::make_unique<RedisStore>("127.0.0.1", redis_->port());
    return std::make_unique<SqliteStore>(dir_.path());
}

void ServiceFixture::RestartStorage() {
    // The new service may listen on another port; Get asks for the port on each call, so tests
    // carry on unchanged.
    service_.reset();
    store_.reset();
    if (redis_) redis_->CrashAndRestart();
    store_ = OpenStore();
    service_ = std::make_unique<RunningService>(*store_, Limits());
}

// Only values are encoded; keys are copied as they are and must already be URL-safe. A space,
// 0x20, becomes %20: the high four bits pick the 2, the low four the 0.
std::string ServiceFixture::Target(const std::string& path,
                                   const std::vector<std::pair<std::string, std::string>>& pairs) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = path;
    char separator = '?';
    for (const auto& [key, value] : pairs) {
        out += separator + key + '=';
        separator = '&';
        // The bytes must be unsigned: a negative char would break both isalnum and the index into
        // kHex.
        for (unsigned char c : value) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
    }
    return out;
}

HttpAnswer ServiceFixture::GetFrom(int port, const std::string& target) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    auto result = client.Get(target.c_str());
    // No answer at all gives status 0 and an empty body, which Json() cannot parse and throws on.
    if (!result) return {};
    return {result->status, result->body};
}

std::string ServiceFixture::Register() {
    const HttpAnswer answer = Get(LeaderboardService::kUserPath);
    EXPECT_EQ(answer.status, 200) << answer.body;
    // The expectation above does not end the test, so a failed registration returns an empty
    // token.
    return answer.status == 200 ? answer.Json()["data"]["user"]["token"].get<std::string>() : "";
}

nlohmann::json ServiceFixture::Rename(const std::string& token, const std::string& name) {
    const HttpAnswer answer =
        Get(Target(LeaderboardService::kEditPath, {{"token", token}, {"name", name}}));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.Json();
}

nlohmann::json ServiceFixture::Submit(const std::string& token, const std::string& score,
                                      const std::string& board) {
    const HttpAnswer answer =
        Get(Target(LeaderboardService::kScorePath,
                   {{"token", token}, {"score", score}, {"leaderboard", board}}));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.Json();
}

nlohmann::json ServiceFixture::Fetch(const std::string& token, const std::string& board) {
    const HttpAnswer answer = Get(
        Target(LeaderboardService::kLeaderboardPath, {{"token", token}, {"leaderboard", board}}));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.Json();
}

std::string ServiceFixture::StoredBytes() const {
    std::string all;
    // Files come in no fixed order, and the Redis log is among them, since it lies in the same
    // folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        all += text.str();
    }
    return all;
}
