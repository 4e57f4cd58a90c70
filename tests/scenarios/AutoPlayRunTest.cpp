// The bot's run of a shipped level, through the same entry the command line takes: it plays the
// level out through injected touches, its report adds up, and a seed makes the run repeatable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/RunOptions.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "support/EngineTest.h"

namespace {

class AutoPlayRunTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("pondlet-autoplay-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    /// One headless bot run of `level` with `seed`; returns its report.
    nlohmann::json Play(int level, unsigned long seed, const std::string& name) {
        RunOptions o;
        o.headless = true;
        o.autoplay = true;
        o.level = level;
        o.seed = seed;
        o.seedGiven = true;
        o.report = (dir_ / (name + ".json")).string();
        o.dataDir = (dir_ / name).string();
        EXPECT_EQ(Game::Run(o), 0);
        std::ifstream in(o.report);
        return nlohmann::json::parse(in);
    }

    std::filesystem::path dir_;
};

TEST_F(AutoPlayRunTest, TheBotPlaysLevelOneOutAndTheSameSeedGivesTheSameReport) {
    const int moves = engine::Resources::LoadJson("Levels/level1").at("Moves").get<int>();
    nlohmann::json first = Play(1, 7, "first");
    const std::string state = first.at("state").get<std::string>();
    // Decided either way: won, or every move spent.
    ASSERT_TRUE(state == "Win" || state == "PreFailed") << first.dump(2);
    const auto chains = first.at("chains").get<std::vector<int>>();
    ASSERT_FALSE(chains.empty());
    EXPECT_EQ(first.at("movesUsed").get<int>(), static_cast<int>(chains.size()));
    int chainScore = 0;
    for (int n : chains) {
        EXPECT_GE(n, 3);
        chainScore += 10 * n * n;
    }
    EXPECT_EQ(first.at("chainScore").get<int>(), chainScore);
    if (state == "PreFailed") {
        EXPECT_EQ(first.at("movesLeft").get<int>(), 0);
        EXPECT_EQ(static_cast<int>(chains.size()), moves);
        EXPECT_EQ(first.at("score").get<int>(), chainScore);
    } else {
        EXPECT_TRUE(first.at("won").get<bool>());
        EXPECT_EQ(first.at("diamondsCollected"), first.at("diamondsTarget"));
        // The win sets off every striped ball left on the board and scores their points (10
        // each) times their number. Stripes come from chains of six or more and from the
        // flowers the moves left launch; a later chain may have taken some of them.
        const int bonus = first.at("bonusScore").get<int>();
        int stripes = 0;
        while (10 * stripes * stripes < bonus)
            ++stripes;
        EXPECT_EQ(bonus, 10 * stripes * stripes) << "not 10 x the square of a stripe count";
        const int movesLeft = moves - first.at("movesUsed").get<int>();
        EXPECT_LE(stripes, movesLeft + std::count_if(chains.begin(), chains.end(),
                                                     [](int n) { return n >= 6; }));
        if (movesLeft > 0) {
            EXPECT_GT(bonus, 0) << "moves left launch flowers that score";
        }
    }

    nlohmann::json second = Play(1, 7, "second");
    EXPECT_EQ(first, second);
}

}  // namespace
