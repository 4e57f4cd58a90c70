// The requests and answers of the service, the same for every backend.
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ServiceFixture.h"
#include "Tokens.h"

using leaderboard_service::LeaderboardService;
using leaderboard_service::Tokens;

namespace {

// Adds nothing to its base; it gives these tests a suite name of their own, which is instantiated
// for both backends at the end.
class ProtocolTest : public ServiceTest {};

TEST_P(ProtocolTest, RegistrationAnswersANewPlayerWithTheirOwnToken) {
    const HttpAnswer first = Get(LeaderboardService::kUserPath);
    ASSERT_EQ(first.status, 200);
    const auto answer = first.Json();
    EXPECT_EQ(answer["status"], 200);
    const auto& user = answer["data"]["user"];
    EXPECT_EQ(user["name"], "Player");
    EXPECT_EQ(user["extra"], "");
    EXPECT_EQ(user["score"], 0);
    EXPECT_EQ(user["rank"], -1) << "a new player has no place on any board yet";
    const std::string token = user["token"];
    EXPECT_TRUE(Tokens::WellFormed(token));
    // A second registration must get a different token, so no constant can pass.
    EXPECT_NE(Register(), token);
}

TEST_P(ProtocolTest, TokensAreKeptOnlyAsTheirHash) {
    const std::string token = Register();
    Submit(token, "5");
    const std::string stored = StoredBytes();
    EXPECT_EQ(stored.find(token), std::string::npos);
    // Finding the hash proves that the player really was stored; without this, an empty store
    // would pass the check above.
    EXPECT_NE(stored.find(Tokens::Hash(token)), std::string::npos);
}

TEST_P(ProtocolTest, SubmitAnswersThePlayersPlaceOnThatBoard) {
    const std::string first = Register(), second = Register();
    Submit(first, "40");
    const auto answer = Submit(second, "70");
    EXPECT_EQ(answer["status"], 200);
    const auto& user = answer["data"]["user"];
    // Ranks count from 0: 70 beats the 40 sent before it, so the second player is at the top.
    EXPECT_EQ(user["rank"], 0);
    EXPECT_EQ(user["score"], 70);
    EXPECT_EQ(user["token"], second);
    // The first player already had 40, so the answer carries the score just sent, not the best
    // one, and keeps its fraction.
    EXPECT_EQ(Submit(first, "12.5")["data"]["user"]["score"], 12.5);
}

TEST_P(ProtocolTest, RenameKeepsTheNameAsGivenUpTo32Characters) {
    const std::string token = Register();
    // Quotes, an SQL statement, a format specifier and a backslash would all come back altered if
    // some step pasted the name in unescaped.
    const std::string markup = "<b>Zoë</b>';DROP TABLE u;--%s\\\"";  // 31 characters
    EXPECT_EQ(Rename(token, markup)["data"]["user"]["name"], markup);
    const std::string other = Register();
    // A player needs a score to be listed. The other player has none, so the renamed one is in the
    // first row when the other fetches the board.
    Submit(token, "3");
    EXPECT_EQ(Fetch(other)["data"]["leaderboard"][0]["user"]["name"], markup);

    std::string frogs;
    for (int i = 0; i < 40; ++i)
        frogs += "\xF0\x9F\x90\xB8";  // U+1F438, four bytes each
    const std::string kept = Rename(token, frogs)["data"]["user"]["name"];
    // 40 frogs are 160 bytes; the first 32 of them, 128 bytes, remain. The fetch below checks that
    // the shortened name was stored and not just echoed.
    EXPECT_EQ(kept, frogs.substr(0, 32 * 4));
    EXPECT_EQ(Fetch(token)["data"]["user"]["name"], kept);
}

// One request that must be refused. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct BadRequestCase {
    const char* name;
    const char* path;
    std::vector<std::pair<std::string, std::string>> query;  ///< "<token>" stands for a valid one
    int status;
};

void PrintTo(const BadRequestCase& c, std::ostream* out) {
    *out << c.name;
}

// It has the full length of a token, so unlike the malformed one it cannot be refused for its
// length. The table below copies this string and the board name while it is being initialised, so
// both must be defined above it.
const std::string kUnknownToken(Tokens::kLength, 'a');
const char* const kEdit = LeaderboardService::kEditPath;
const char* const kScore = LeaderboardService::kScorePath;
const char* const kBoardPath = LeaderboardService::kLeaderboardPath;
const std::string kLevels = "game_quillorbit_android_pondlet_1.1_levels";

// Apart from the one thing its name mentions, each row is a valid request, so the expected status
// can have only one cause. A bad token gives 401, a bad or absent field 400 and an unknown path
// 404. "1e5" and "nan" are here because common number parsers accept them, while the service must
// not.
const BadRequestCase kBadRequests[] = {
    {"EditWithoutToken", kEdit, {{"name", "x"}}, 401},
    {"EditWithEmptyToken", kEdit, {{"token", ""}, {"name", "x"}}, 401},
    {"EditWithUnknownToken", kEdit, {{"token", kUnknownToken}, {"name", "x"}}, 401},
    {"EditWithMalformedToken", kEdit, {{"token", "' OR 1=1 --"}, {"name", "x"}}, 401},
    {"ScoreWithoutToken", kScore, {{"score", "1"}, {"leaderboard", kLevels}}, 401},
    {"ScoreWithUnknownToken",
     kScore,
     {{"token", kUnknownToken}, {"score", "1"}, {"leaderboard", kLevels}},
     401},
    {"FetchWithoutToken", kBoardPath, {{"leaderboard", kLevels}}, 401},
    {"FetchWithUnknownToken",
     kBoardPath,
     {{"token", kUnknownToken}, {"leaderboard", kLevels}},
     401},
    {"FetchWithUppercaseToken",
     kBoardPath,
     {{"token", std::string(64, 'A')}, {"leaderboard", kLevels}},
     401},
    {"EditWithoutName", kEdit, {{"token", "<token>"}}, 400},
    {"EditWithEmptyName", kEdit, {{"token", "<token>"}, {"name", ""}}, 400},
    {"EditWithBrokenUtf8", kEdit, {{"token", "<token>"}, {"name", "ab\xC3"}}, 400},
    {"ScoreWithoutScore", kScore, {{"token", "<token>"}, {"leaderboard", kLevels}}, 400},
    {"ScoreNotANumber",
     kScore,
     {{"token", "<token>"}, {"score", "ten"}, {"leaderboard", kLevels}},
     400},
    {"ScoreWithExponent",
     kScore,
     {{"token", "<token>"}, {"score", "1e5"}, {"leaderboard", kLevels}},
     400},
    {"ScoreNaN", kScore, {{"token", "<token>"}, {"score", "nan"}, {"leaderboard", kLevels}}, 400},
    {"ScoreTooManyDigits",
     kScore,
     {{"token", "<token>"}, {"score", "1234567890123456"}, {"leaderboard", kLevels}},
     400},
    {"ScoreWithoutBoard", kScore, {{"token", "<token>"}, {"score", "1"}}, 400},
    {"BoardWithSlash", kScore, {{"token", "<token>"}, {"score", "1"}, {"leaderboard", "a/b"}}, 400},
    {"BoardTooLong",
     kBoardPath,
     {{"token", "<token>"}, {"leaderboard", std::string(129, 'b')}},
     400},
    {"FetchWithoutBoard", kBoardPath, {{"token", "<token>"}}, 400},
    {"UnknownPath", "/api/v1/gamesdk/user/delete", {{"token", "<token>"}}, 404},
};

// The parameter is a pair of backend and case, not a backend alone, so this suite builds on the
// plain fixture and starts the service itself.
class BadRequestTest : public ServiceFixture,
                       public ::testing::WithParamInterface<std::tuple<Backend, BadRequestCase>> {
  protected:
    void SetUp() override { Start(std::get<0>(GetParam())); }
};

TEST_P(BadRequestTest, IsRefusedWithAnErrorStatusAndNoRow) {
    const BadRequestCase& c = std::get<1>(GetParam());
    // Registered even for rows that send no token, so there is a real player whose data a wrong
    // answer could show.
    const std::string token = Register();
    // A copy, because the parameter is const. The valid token is known only at run time, so it is
    // filled in here.
    auto query = c.query;
    for (auto& [key, value] : query)
        if (value == "<token>") value = token;
    const HttpAnswer answer = Get(Target(c.path, query));
    EXPECT_EQ(answer.status, c.status) << answer.body;
    const auto json = answer.Json();
    // The status is sent twice, as the HTTP status and inside the JSON body, and the two have to
    // agree.
    EXPECT_EQ(json["status"], c.status);
    EXPECT_FALSE(json.contains("data")) << "a refused request shows nobody's row";
}

TEST_P(ProtocolTest, RequestsOverTheSizeCapAreRefusedWith413) {
    const std::string token = Register();
    // A long name that arrives is merely cut to 32 characters, so a 413 shows that the size of the
    // request is judged before the name is handled.
    for (std::size_t length : {5000u, 20000u}) {
        SCOPED_TRACE(length);
        const HttpAnswer answer = Get(Target(
            LeaderboardService::kEditPath, {{"token", token}, {"name", std::string(length, 'n')}}));
        EXPECT_EQ(answer.status, 413);
    }
    // Neither request renamed the player, and the service still answers after refusing them.
    EXPECT_EQ(Fetch(token)["data"]["user"]["name"], "Player");
}

INSTANTIATE_TEST_SUITE_P(Backends, ProtocolTest, ::testing::Values(Backend::Sqlite, Backend::Redis),
                         BackendName);
// Pairs each backend with each row of the table, so a new row is tested on both without further
// changes.
INSTANTIATE_TEST_SUITE_P(Backends, BadRequestTest,
                         ::testing::Combine(::testing::Values(Backend::Sqlite, Backend::Redis),
                                            ::testing::ValuesIn(kBadRequests)),
                         [](const ::testing::TestParamInfo<BadRequestTest::ParamType>& info) {
                             // BackendName expects the parameter info of a suite that has only a
                             // backend, so one is built from the first half of the pair and the
                             // same index. The case name after it keeps the rows of one backend
                             // apart.
                             return BackendName({std::get<0>(info.param), info.index}) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
