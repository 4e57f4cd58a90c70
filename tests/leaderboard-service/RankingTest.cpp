// How boards rank players, what a fetch shows, and that scores outlive the service; the same
// for every backend. The fixture shows 3 top rows and 2 rows on each side of the player.
#include <string>
#include <thread>
#include <vector>

#include "ServiceFixture.h"

namespace {

// Checks the ranking rules through HTTP against a live service, once per backend. Players
// registers and submits in list order, so an index into the returned tokens is both the position
// in the score list and the registration order. The tests then read places and rows back from
// Fetch or from the answer to a Submit, and Scores and Ranks flatten the JSON rows so they compare
// with plain vectors. The base class starts store and service from the suite parameter before a
// test body runs.
class RankingTest : public ServiceTest {
  protected:
    /// Registers `scores.size()` players in order and submits their scores; returns tokens.
    std::vector<std::string> Players(const std::vector<int>& scores,
                                     const std::string& board = kBoard) {
        std::vector<std::string> tokens;
        // Each player is registered and scored before the next one, so equal scores still have a
        // fixed registration order for the tie checks.
        for (int score : scores) {
            tokens.push_back(Register());
            Submit(tokens.back(), std::to_string(score), board);
        }
        return tokens;
    }

    /// Scores of `rows` (the `user` of each), in order.
    static std::vector<double> Scores(const nlohmann::json& rows) {
        std::vector<double> out;
        for (const auto& row : rows)
            out.push_back(row["user"]["score"]);
        return out;
    }
    static std::vector<int> Ranks(const nlohmann::json& rows) {
        std::vector<int> out;
        for (const auto& row : rows)
            out.push_back(row["user"]["rank"]);
        return out;
    }
};

// The five players end up in the order tokens[1], tokens[3], tokens[2], tokens[0], tokens[4], with
// ranks counted from 0. The player with 5 is outside the three top rows but still gets rank 4 in
// `user`.
TEST_P(RankingTest, TopRowsGoByScoreThenRegistrationAndHideOtherTokens) {
    const auto tokens = Players({10, 30, 20, 30, 5});
    const auto data = Fetch(tokens[4])["data"];
    EXPECT_EQ(Scores(data["leaderboard"]), (std::vector<double>{30, 30, 20}));
    EXPECT_EQ(Ranks(data["leaderboard"]), (std::vector<int>{0, 1, 2}));
    // The tie at 30 goes to the one registered first.
    EXPECT_EQ(Submit(tokens[1], "30")["data"]["user"]["rank"], 0);
    // Sending the same score again moves nobody: if the latest submit decided ties, tokens[1]
    // would have dropped behind tokens[3] in the check above.
    EXPECT_EQ(Submit(tokens[3], "30")["data"]["user"]["rank"], 1);
    // `data` was fetched as tokens[4], who is not among these rows, so none of them may reveal a
    // token.
    for (const auto& row : data["leaderboard"])
        EXPECT_EQ(row["user"]["token"], "");
    EXPECT_EQ(data["user"]["rank"], 4);
    EXPECT_EQ(data["user"]["score"], 5);
    EXPECT_EQ(data["user"]["token"], tokens[4]);
}

TEST_P(RankingTest, ThePlayersOwnRowsCarryTheirToken) {
    const auto tokens = Players({50, 40});
    const auto data = Fetch(tokens[0])["data"];
    EXPECT_EQ(data["leaderboard"][0]["user"]["token"], tokens[0]);
    EXPECT_EQ(data["leaderboard"][1]["user"]["token"], "");
    EXPECT_EQ(data["leaderboardAroundMe"][0]["user"]["token"], tokens[0]);
}

// One position on a ten-player board and the ranks its surrounding rows must have, in order.
struct AroundCase {
    const char* name;
    int player;  ///< index (= rank) of the player among ten with falling scores
    std::vector<int> ranks;
};

// With 2 rows on each side, the window runs from max(0, player - 2) to min(9, player + 2). Rank 5
// sees 3 to 7; rank 9 sees 7 to 9, as the window is cut at the end and not shifted to stay five
// rows long.
TEST_P(RankingTest, RowsAroundThePlayerStopAtTheEndsOfTheBoard) {
    const auto tokens = Players({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    const AroundCase cases[] = {
        {"First", 0, {0, 1, 2}},
        {"Second", 1, {0, 1, 2, 3}},
        {"Middle", 5, {3, 4, 5, 6, 7}},
        {"Last", 9, {7, 8, 9}},
    };
    for (const AroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = Fetch(tokens[c.player])["data"];
        EXPECT_EQ(Ranks(data["leaderboardAroundMe"]), c.ranks);
        // Rank 0 holds 100 and each place down holds 10 less, so rank 7 must show 30. This ties
        // rank and score in a row to the same player.
        for (const auto& row : data["leaderboardAroundMe"])
            EXPECT_EQ(row["user"]["score"], 100 - 10 * row["user"]["rank"].get<int>());
        EXPECT_EQ(data["user"]["rank"], c.player);
    }
}

// The last submit counts, not the best one: 99 lifts the first player above 30 and 20, then 0
// drops the same player to rank 2.
TEST_P(RankingTest, ASubmitReplacesTheScoreAlsoDownwards) {
    const auto tokens = Players({10, 20, 30});
    EXPECT_EQ(Submit(tokens[0], "99")["data"]["user"]["rank"], 0);
    EXPECT_EQ(Submit(tokens[0], "0")["data"]["user"]["rank"], 2);
    const auto data = Fetch(tokens[1])["data"];
    EXPECT_EQ(Scores(data["leaderboard"]), (std::vector<double>{30, 20, 0}));
}

// The default board's name is a prefix of both weekly names, so the test also shows that boards
// are matched by whole name.
TEST_P(RankingTest, BoardsAreSeparateByNameAndAPlayerWithoutAScoreHasNoPlace) {
    const std::string weekly = "game_quillorbit_android_pondlet_1.1_levels_week_14-12-2026";
    const std::string nextWeek = "game_quillorbit_android_pondlet_1.1_levels_week_21-12-2026";
    const auto tokens = Players({7, 8}, weekly);
    EXPECT_EQ(Scores(Fetch(tokens[0], weekly)["data"]["leaderboard"]), (std::vector<double>{8, 7}));
    // The token is known but has no score on this board: the rows are empty, rank is -1 and score
    // 0, while name and token are still filled in.
    const auto empty = Fetch(tokens[0], nextWeek)["data"];
    EXPECT_TRUE(empty["leaderboard"].empty());
    EXPECT_TRUE(empty["leaderboardAroundMe"].empty());
    EXPECT_EQ(empty["user"]["rank"], -1);
    EXPECT_EQ(empty["user"]["score"], 0);
    EXPECT_EQ(empty["user"]["name"], "Player");
    EXPECT_EQ(empty["user"]["token"], tokens[0]);
    EXPECT_TRUE(Fetch(tokens[0])["data"]["leaderboard"].empty());
}

TEST_P(RankingTest, ScoresAndNamesOutliveARestartOfTheStorage) {
    const auto tokens = Players({3, 9});
    Rename(tokens[0], "Ripple");
    // This replaces both the store and the service, so the answers below can come only from what
    // the backend kept.
    RestartStorage();
    const auto data = Fetch(tokens[0])["data"];
    EXPECT_EQ(Scores(data["leaderboard"]), (std::vector<double>{9, 3}));
    EXPECT_EQ(data["user"]["name"], "Ripple");
    EXPECT_EQ(data["user"]["rank"], 1);
}

TEST_P(RankingTest, AnyServiceOnTheSameDataAnswersAnyRequest) {
    // Declared before `other` so that it is destroyed after it; the second service uses this store
    // by reference until its thread is joined.
    auto otherStore = OpenStore();
    RunningService other(*otherStore, Limits());
    // Registered through the fixture's service but used on the other one, and the score is read
    // back through the first, so neither may depend on state held only in its own memory.
    const std::string token = Register();
    const auto answer =
        GetFrom(other.port(), Target(leaderboard_service::LeaderboardService::kScorePath,
                                     {{"token", token}, {"score", "42"}, {"leaderboard", kBoard}}));
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(Fetch(token)["data"]["user"]["score"], 42);
}

// Eight clients submit at once, each for its own player and with rising scores. Player 3 sends 301
// to 310 and must end at 310; a lost or reordered write would leave a lower value.
TEST_P(RankingTest, ConcurrentSubmitsAreAllKept) {
    constexpr int kThreads = 8, kEach = 10;
    std::vector<std::string> tokens;
    for (int i = 0; i < kThreads; ++i)
        tokens.push_back(Register());
    std::vector<std::thread> threads;
    // Each thread writes only its own element, so no lock is needed, and the values are read only
    // after the joins.
    std::vector<int> acknowledged(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int n = 1; n <= kEach; ++n) {
                const auto answer = Get(Target(leaderboard_service::LeaderboardService::kScorePath,
                                               {{"token", tokens[t]},
                                                {"score", std::to_string(100 * t + n)},
                                                {"leaderboard", kBoard}}));
                // Records the last score that was answered with 200; the check below expects the
                // tenth, which separates a refused submit from one that was accepted and then
                // lost.
                if (answer.status == 200) acknowledged[t] = 100 * t + n;
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(acknowledged[t], 100 * t + kEach);
        EXPECT_EQ(Fetch(tokens[t])["data"]["user"]["score"], 100 * t + kEach);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, RankingTest, ::testing::Values(Backend::Sqlite, Backend::Redis),
                         BackendName);

}  // namespace
