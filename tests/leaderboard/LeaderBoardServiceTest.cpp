// The game against the real leaderboard service, started from the test on a free loopback port
// (SQLite in a temp folder, and Redis when redis-server is installed).
#include <memory>
#include <regex>

#include "ChildProcess.h"
#include "RedisServerProcess.h"
#include "TempDir.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/storage/UserLevel.h"
#include "engine/ui/InputField.h"
#include "leaderboard/LeaderBoardTest.h"

using Core::Leaderboard::Script::Services::LeaderBoardConfig;
using Core::Storage::LeaderBoardUser;

namespace {

enum class Backend { Sqlite, Redis };

// Each test gets its own service process and temp folder. The order is Redis if wanted, then the
// service, then the client pointed at the port that the service reports.
class LeaderBoardServiceTest : public LeaderBoardTest,
                               public ::testing::WithParamInterface<Backend> {
  protected:
    void SetUp() override {
        LeaderBoardTest::SetUp();
        if (GetParam() == Backend::Redis) {
            // A skip returns from SetUp, yet TearDown still runs; the process pointers are then
            // null, and resetting them does nothing.
            if (RedisServerProcess::Binary().empty())
                GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server); "
                                "the game is not tested against the Redis backend";
            // Redis starts first because its port goes into the arguments of the service.
            redis_ = std::make_unique<RedisServerProcess>(dir_.path());
        }
        // Port 0 lets the system choose a free port, so parallel runs do not collide. The chosen
        // one is read back from the log below.
        std::vector<std::string> argv{PONDLET_LEADERBOARD_BINARY, "--port", "0"};
        if (redis_)
            argv.insert(argv.end(), {"--redis", "127.0.0.1:" + std::to_string(redis_->port())});
        else
            argv.insert(argv.end(), {"--data-dir", (dir_.path() / "data").string()});
        const auto log = dir_.path() / "service.log";
        service_ = std::make_unique<ChildProcess>(argv, log);
        const std::string text = ChildProcess::WaitForText(log, "listening on");
        std::smatch port;
        // The first group holds the port digits. If the line never came, the ASSERT leaves SetUp
        // and prints the log text.
        ASSERT_TRUE(std::regex_search(text, port, std::regex("127\\.0\\.0\\.1:([0-9]+)")))
            << "the service did not start: " << text;
        base_ = "http://127.0.0.1:" + std::string(port[1]);
        UseService(base_);
    }
    // The base TearDown settles the requests still running, so the service must be alive until it
    // returns. The service then stops before the Redis it uses.
    void TearDown() override {
        LeaderBoardTest::TearDown();
        service_.reset();
        redis_.reset();
    }

    /// This player's row on `board`, asked of the service directly.
    nlohmann::json Me(const std::string& board) {
        engine::HttpRequest request;
        request.url = base_ + "/api/v1/gamesdk/leaderboard?token=" +
                      Api::Encode(Api::StoredUser().data.user.token) +
                      "&leaderboard=" + Api::Encode(board);
        // Blocks this thread and bypasses the client's own fetch, so the result shows what the
        // service has stored, not what the client believes.
        const auto answer = engine::Http::SendBlocking(request);
        if (!answer.ok()) return {};
        return nlohmann::json::parse(answer.body)["data"]["user"];
    }
    // -1 stands for a failed request, a missing row or a missing score, so that it cannot be
    // mistaken for a real score of 0.
    double ScoreOn(const std::string& board) {
        const auto me = Me(board);
        return me.is_object() ? me.value("score", -1.0) : -1.0;
    }

    // Declared first and so destroyed last: the folder outlives the processes that keep their
    // files in it.
    TempDir dir_;
    std::unique_ptr<RedisServerProcess> redis_;
    std::unique_ptr<ChildProcess> service_;
    std::string base_;
};

// Level 4 is the one being played, so three levels are passed and 3 is sent; the total score goes
// out unchanged as 1234.
TEST_P(LeaderBoardServiceTest, FirstStartRegistersOnceAndSendsPassedLevelsAndTotalScore) {
    WriteFile("Data_UserPlaying.dat", R"({"Level":4,"TotalScore":1234})");
    StartGame();
    EXPECT_EQ(Api::RegistrationsSent(), 1);
    EXPECT_FALSE(Api::StoredUser().data.user.token.empty());
    // Read and write for the owner and nothing for others. ModeOf() gives 0 for a missing file, so
    // this fails then too.
    EXPECT_EQ(ModeOf("Data_LeaderBoardUser.dat"), 0600u);
    EXPECT_TRUE(ReadJson("Data_LeaderBoardCommon.dat")["RegisterUserInfo"].get<bool>());
    EXPECT_EQ(ScoreOn(LeaderBoardConfig::LeaderboardAllLevels), 3);
    EXPECT_EQ(ScoreOn(LeaderBoardConfig::LeaderboardAllScores), 1234);
}

TEST_P(LeaderBoardServiceTest, SecondStartKeepsItsTokenAndDoesNotRegister) {
    StartGame();
    const std::string token = Api::StoredUser().data.user.token;
    StopGame();
    // Clears the client's static state as a new process would. The counter starts at 0 again, and
    // the token can come only from the file.
    Api::Reset();
    StartGame();
    EXPECT_EQ(Api::RegistrationsSent(), 0);
    EXPECT_EQ(Api::StoredUser().data.user.token, token);
}

TEST_P(LeaderBoardServiceTest, ANewLevelALevelResultAndACoinPurchaseSendTheirValues) {
    auto* data = StartGame();
    data->UserPlaying.WinGame(true);
    data->UserPlaying.SetUserLevel({1, 3, 900});
    // Spending is passed as a negative amount, while the boards for coins receive it as a positive
    // 500.
    Core::Currency::CurrencyManager::UpdateCoins(-500, false);
    Settle();
    EXPECT_EQ(ScoreOn(LeaderBoardConfig::LeaderboardAllLevels), 1);
    EXPECT_EQ(ScoreOn(LeaderBoardConfig::LeaderboardAllScores), 900);
    EXPECT_EQ(ScoreOn(LeaderBoardConfig::LeaderboardAllCoins), 500);
    EXPECT_EQ(ScoreOn(LeaderBoardConfig::LeaderboardWeekCoins()), 500);
    // Several values were sent, but they all went out under the one registration made at start-up.
    EXPECT_EQ(Api::RegistrationsSent(), 1);
}

TEST_P(LeaderBoardServiceTest, AFetchShowsTheRowsAndANameEditIsSeenByTheNextFetch) {
    auto* data = StartGame();
    data->UserPlaying.SetUserLevel({1, 3, 700});
    Settle();
    // 38 characters, of which four take two bytes each in UTF-8. A cut that counted bytes would
    // give a shorter name or split a letter.
    const std::string longName = "Ünïcødé Pond Explorer Of The Lilies 42";
    bool renamed = false;
    Api::UpdateUsername(longName, [&] { renamed = true; });
    // The callbacks capture locals by reference, so they must have run before the test leaves its
    // scope.
    Settle();
    ASSERT_TRUE(renamed);
    std::string answer;
    Api::GetLeaderBoard(LeaderBoardConfig::LeaderboardAllScores,
                        [&](const std::string& text) { answer = text; });
    Settle();
    ASSERT_FALSE(answer.empty());
    const auto json = nlohmann::json::parse(answer);
    const std::string capped = Api::CapUsername(longName);
    // Exactly the limit, which shows that the name was really cut and not merely short enough.
    EXPECT_EQ(engine::InputField::CharacterCount(capped), LeaderBoardConfig::UsernameMaxLength);
    EXPECT_EQ(json["data"]["user"]["name"], capped);
    EXPECT_EQ(json["data"]["user"]["score"], 700);
    ASSERT_FALSE(json["data"]["leaderboard"].empty());
    EXPECT_EQ(json["data"]["leaderboard"][0]["user"]["name"], capped);
    EXPECT_EQ(Api::StoredUser().data.user.name, capped);
}

// The first start registers the player, so the second tests the weekly reset alone, with a token
// already stored.
TEST_P(LeaderBoardServiceTest, AStartInANewWeekResetsTheWeeklyWalletOnceAfterRegistering) {
    StartGame();
    StopGame();
    // A week later, with coins gained in the old week.
    SetNow({2025, 3, 14, 10, 0, 0});
    // The date is moved first, so that weekly board names asked for from now on belong to the new
    // week.
    Config::ResetWeeklyNames();
    Api::Reset();
    // Written after the old game has stopped, so that it cannot overwrite the file, and before the
    // new one loads it.
    WriteFile("Data_User.dat", R"({"Coins":1700,"CoinsWeek":700})");
    auto* data = StartGame();
    EXPECT_EQ(data->User.CoinsWeek, 0);
    EXPECT_EQ(data->User.Coins, 1700);
    // A score of 0 and not -1: the reset value has reached the service as a row on the new week's
    // board.
    EXPECT_EQ(ScoreOn(LeaderBoardConfig::LeaderboardWeekCoins()), 0);
    EXPECT_EQ(ReadJson("Data_LeaderBoardCommon.dat")["LastDaySetWeekData"],
              "3/14/2025 10:00:00 AM");
    // Api::Reset() cleared the counter, so this covers the second start alone.
    EXPECT_EQ(Api::RegistrationsSent(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, LeaderBoardServiceTest,
                         ::testing::Values(Backend::Sqlite, Backend::Redis), [](const auto& info) {
                             return info.param == Backend::Sqlite ? std::string("Sqlite")
                                                                  : std::string("Redis");
                         });

}  // namespace
