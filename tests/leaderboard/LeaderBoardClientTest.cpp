// The client's rules that need no real service: addresses, names, encoding, the weekly names,
// and the registration gate against a loopback server.
#include "leaderboard/LeaderBoardDialogFixture.h"

namespace {

// Checks the client's address, name and encoding rules with tables and direct calls, and its
// registration and storage rules against a scripted loopback server. The server tests set their
// routes first, then start requests, and look at the results only after Settle, because the
// outcomes arrive through callbacks. Weekly names depend on a clock the test sets and are kept
// until they are reset.
struct AddressCase {
    const char* name;
    const char* setting;
    const char* used;
};

class LeaderBoardAddressTest : public ::testing::TestWithParam<AddressCase> {};

// Loopback hosts keep or get http, other hosts get https, and a trailing slash is dropped. An
// empty setting or another scheme gives an empty address.
TEST_P(LeaderBoardAddressTest, OnlyLoopbackMaySpeakPlainHttp) {
    using Core::Leaderboard::Script::Services::LeaderBoardConfig;
    EXPECT_EQ(LeaderBoardConfig::SecureAddress(GetParam().setting), GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, LeaderBoardAddressTest,
    ::testing::Values(
        AddressCase{"LoopbackHttpStays", "http://127.0.0.1:29371/", "http://127.0.0.1:29371"},
        AddressCase{"LocalhostWithoutScheme", "localhost:8080", "http://localhost:8080"},
        AddressCase{"RemoteWithoutScheme", "scores.example.org", "https://scores.example.org"},
        AddressCase{"RemoteHttpUpgraded", "http://scores.example.org:80",
                    "https://scores.example.org:80"},
        AddressCase{"LookalikeHostUpgraded", "http://127.0.0.1.example.org",
                    "https://127.0.0.1.example.org"},
        AddressCase{"LoopbackUserNameBeforeARemoteHostUpgraded",
                    "http://127.0.0.1@scores.example.org/", "https://127.0.0.1@scores.example.org"},
        AddressCase{"HttpsStays", "https://scores.example.org", "https://scores.example.org"},
        AddressCase{"EmptyIsOff", "", ""}, AddressCase{"OtherSchemeIsOff", "ftp://x", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    std::string entry;
    std::string capped;
};

class LeaderBoardNameCapTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(LeaderBoardNameCapTest, NamesAreCutOnWholeCharacters) {
    using Core::Leaderboard::Script::Services::LeaderBoardApiCaller;
    EXPECT_EQ(LeaderBoardApiCaller::CapUsername(GetParam().entry), GetParam().capped);
}

// The limit is 32 characters, not bytes: 20 x and 12 é make 32 characters but 44 bytes. In the
// last row, 0xff never occurs in UTF-8 and the final 0xc3 lacks its second byte, so both are
// dropped.
INSTANTIATE_TEST_SUITE_P(Names, LeaderBoardNameCapTest,
                         ::testing::Values(NameCase{"ShortStays", "Pip", "Pip"},
                                           NameCase{"LongCutAt32", std::string(40, 'a'),
                                                    std::string(32, 'a')},
                                           NameCase{"TwoByteCharactersCountOnce",
                                                    std::string(20, 'x') + "ééééééééééééééé",
                                                    std::string(20, 'x') + "éééééééééééé"},
                                           NameCase{"BrokenBytesDropped",
                                                    "Po\xff"
                                                    "nd\xc3",
                                                    "Pond"}),
                         [](const auto& info) { return std::string(info.param.name); });

class LeaderBoardClientTest : public LeaderBoardDialogFixture {};

TEST_F(LeaderBoardClientTest, QueryValuesArePercentEncoded) {
    // Encoding works on UTF-8 bytes, so é becomes two escapes, and a space becomes %20 and not a
    // plus sign.
    EXPECT_EQ(Api::Encode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(Api::FormatScore(1234), "1234");
}

// Weeks start on Monday, so Sunday 20 December still belongs to the week of the 14th.
TEST_F(LeaderBoardClientTest, WeeklyNamesCarryThisWeeksMonday) {
    SetNow({2026, 12, 20, 18, 0, 0});  // a Sunday
    // Drops names that an earlier call may have fixed, so the next read uses the clock set above.
    Config::ResetWeeklyNames();
    EXPECT_EQ(Config::LeaderboardWeekLevels(),
              "game_quillorbit_android_pondlet_1.1_levels_week_14-12-2026");
    SetNow({2026, 12, 21, 9, 0, 0});  // the next Monday: the run keeps its names
    EXPECT_EQ(Config::LeaderboardWeekLevels(),
              "game_quillorbit_android_pondlet_1.1_levels_week_14-12-2026");
    // Only the reset makes the client look at the clock again, which moves the names on to the
    // 21st.
    Config::ResetWeeklyNames();
    EXPECT_EQ(Config::LeaderboardWeekScores(),
              "game_quillorbit_android_pondlet_1.1_scores_week_21-12-2026");
}

// All three calls start before any token exists. They must wait for one shared registration and
// then all finish, which `done` counts.
TEST_F(LeaderBoardClientTest, RequestsWithoutATokenShareOneRegistration) {
    server->SetRoute("/api/v1/gamesdk/user", 200, kStoredUser);
    server->SetRoute("/api/v1/gamesdk/user/score", 200, kStoredUser);
    server->SetRoute("/api/v1/gamesdk/leaderboard", 200, R"({"data":{},"status":200})");
    int done = 0;
    Api::UpdateScore(5, Config::LeaderboardAllLevels, [&] { ++done; });
    Api::UpdateScore(7, Config::LeaderboardAllScores, [&] { ++done; });
    Api::GetLeaderBoard(Config::LeaderboardAllScores, [&](const std::string&) { ++done; });
    Settle();
    EXPECT_EQ(Api::RegistrationsSent(), 1);
    EXPECT_EQ(done, 3);
    int registrations = 0;
    // The server's own log confirms the client's counter. The path is compared in full, so score
    // requests under /user/score are not counted.
    for (const auto& r : server->Requests())
        registrations += r.path == "/api/v1/gamesdk/user";
    EXPECT_EQ(registrations, 1);
    // Only the owner may read or write the stored user, as the file holds the token.
    EXPECT_EQ(ModeOf("Data_LeaderBoardUser.dat"), 0600u);
}

// The answer has status 200 and a user but no token. It must count as a failure and leave the
// stored user untouched, or the player would lose the token already held.
TEST_F(LeaderBoardClientTest, AnAnswerWithoutATokenIsNotStored) {
    StoreUser();
    server->SetRoute("/api/v1/gamesdk/user/score", 200,
                     R"({"data":{"user":{"name":"Player","rank":0,"score":5}},"status":200})");
    bool failed = false;
    Api::UpdateScore(5, Config::LeaderboardAllLevels, {}, [&] { failed = true; });
    Settle();
    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadFile("Data_LeaderBoardUser.dat"), kStoredUser);
}

}  // namespace
