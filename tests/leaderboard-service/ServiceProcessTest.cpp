// The real program, killed with SIGKILL between acknowledged submits and started again: not one
// acknowledged score may be lost, with either backend.
#include <signal.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ServiceFixture.h"

using leaderboard_service::LeaderboardService;

namespace {

// Starts the service binary as a child process, kills it after a series of acknowledged submits
// and checks the scores after a second start. SetUp starts Redis when that backend is under test;
// otherwise the program keeps its data in a folder of the test. Launch can be called repeatedly:
// each call starts the program on the same storage and returns the port it reports, which the test
// must use from then on.
class ServiceProcessTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::Redis) {
            if (RedisServerProcess::Binary().empty())
                GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server); "
                                "the Redis backend is not tested here";
            redis_ = std::make_unique<RedisServerProcess>(dir_.path());
        }
    }

    /// Starts the program on a free port and returns that port (0 when it did not start).
    int Launch() {
        // Port 0 lets the system choose a free port, so the real number has to be read back from
        // the log.
        std::vector<std::string> argv{PONDLET_LEADERBOARD_BINARY, "--port", "0"};
        if (redis_) {
            argv.insert(argv.end(), {"--redis", "127.0.0.1:" + std::to_string(redis_->port())});
        } else {
            // A subfolder of its own keeps the data apart from the service logs.
            argv.insert(argv.end(), {"--data-dir", (dir_.path() / "data").string()});
        }
        // A new log for each launch, so the wait below cannot match the line of an earlier run and
        // return its old port.
        const auto log = dir_.path() / ("service-" + std::to_string(++launches_) + ".log");
        service_ = std::make_unique<ChildProcess>(argv, log);
        const std::string text = ChildProcess::WaitForText(log, "listening on");
        std::smatch port;
        if (!std::regex_search(text, port, std::regex("127\\.0\\.0\\.1:([0-9]+)"))) return 0;
        return std::stoi(port[1]);
    }

    TempDir dir_;
    std::unique_ptr<RedisServerProcess> redis_;
    std::unique_ptr<ChildProcess> service_;
    int launches_ = 0;
};

// Each player's score rises every round, so the last acknowledged one is 200 + p, that is 200 to
// 204. Losing just the final round would show 190 + p.
TEST_P(ServiceProcessTest, AcknowledgedScoresSurviveAKill) {
    constexpr int kPlayers = 5, kSubmits = 20;
    int port = Launch();
    ASSERT_NE(port, 0);
    std::vector<std::string> tokens;
    for (int p = 0; p < kPlayers; ++p) {
        const auto answer = ServiceFixture::GetFrom(port, LeaderboardService::kUserPath);
        ASSERT_EQ(answer.status, 200);
        tokens.push_back(answer.Json()["data"]["user"]["token"]);
    }
    for (int n = 1; n <= kSubmits; ++n)
        for (int p = 0; p < kPlayers; ++p) {
            const auto answer = ServiceFixture::GetFrom(
                port, ServiceFixture::Target(LeaderboardService::kScorePath,
                                             {{"token", tokens[p]},
                                              {"score", std::to_string(n * 10 + p)},
                                              {"leaderboard", "scores"}}));
            ASSERT_EQ(answer.status, 200);
        }
    // The kill gives the program no chance to flush or close anything, so what survives was stored
    // by the time of the answers.
    ASSERT_TRUE(service_->Stop(SIGKILL));
    // Redis is killed as well, so the scores must come back from its files and not from its
    // memory.
    if (redis_) redis_->CrashAndRestart();

    port = Launch();
    ASSERT_NE(port, 0);
    for (int p = 0; p < kPlayers; ++p) {
        const auto answer = ServiceFixture::GetFrom(
            port, ServiceFixture::Target(LeaderboardService::kLeaderboardPath,
                                         {{"token", tokens[p]}, {"leaderboard", "scores"}}));
        ASSERT_EQ(answer.status, 200);
        const auto user = answer.Json()["data"]["user"];
        EXPECT_EQ(user["score"], kSubmits * 10 + p);
        // The highest index has the highest score: player 4 with 204 is rank 0, player 0 with 200
        // is rank 4.
        EXPECT_EQ(user["rank"], kPlayers - 1 - p);
    }
    EXPECT_TRUE(service_->Stop(SIGTERM)) << "a terminated service stops by itself";
}

INSTANTIATE_TEST_SUITE_P(Backends, ServiceProcessTest,
                         ::testing::Values(Backend::Sqlite, Backend::Redis), BackendName);

}  // namespace
