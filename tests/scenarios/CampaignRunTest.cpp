// The whole game as a player plays it: from the loading screen through the map and the menus,
// level after level, with the records kept between two runs of the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/RunOptions.h"
#include "map/LevelsMap.h"
#include "session/CrossSceneVariables.h"
#include "support/EngineTest.h"

namespace {

class CampaignRunTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("pondlet-campaign-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        CrossSceneVariables::win = false;
        CrossSceneVariables::openMenuPlay = false;
        EngineTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    /// One headless campaign of `levels` levels in the shared data folder; returns its report.
    nlohmann::json Campaign(int levels, const std::string& name) {
        RunOptions o;
        o.headless = true;
        o.autoplay = true;
        o.campaign = levels;
        o.seed = 1;
        o.seedGiven = true;
        o.report = (dir_ / (name + ".json")).string();
        o.dataDir = (dir_ / "data").string();
        EXPECT_EQ(Game::Run(o), 0);
        std::ifstream in(o.report);
        return nlohmann::json::parse(in);
    }

    nlohmann::json StoredPlaying() const {
        std::ifstream in(dir_ / "data" / "Data_UserPlaying.dat");
        return nlohmann::json::parse(in);
    }

    std::filesystem::path dir_;
};

TEST_F(CampaignRunTest, TenLevelsOverTwoRunsWithTheRecordsKept) {
    nlohmann::json first = Campaign(6, "first");
    ASSERT_EQ(first.at("campaign").size(), 6u) << first.dump(2);
    for (int i = 0; i < 6; ++i) {
        const auto& e = first["campaign"][i];
        EXPECT_EQ(e.at("level").get<int>(), i + 1) << e.dump();
        EXPECT_TRUE(e.at("won").get<bool>()) << e.dump();
        EXPECT_GE(e.at("stars").get<int>(), 1) << e.dump();
        EXPECT_EQ(e.at("hearts").get<int>(), 5) << "a won level costs no heart";
    }
    EXPECT_EQ(first.at("levelReached").get<int>(), 7);

    // The second run opens on the map where the first stopped and goes on from level 7.
    nlohmann::json second = Campaign(4, "second");
    ASSERT_EQ(second.at("campaign").size(), 4u) << second.dump(2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(second["campaign"][i].at("level").get<int>(), 7 + i);
        EXPECT_TRUE(second["campaign"][i].at("won").get<bool>());
    }
    EXPECT_EQ(second.at("levelReached").get<int>(), 11);

    const nlohmann::json stored = StoredPlaying();
    EXPECT_EQ(stored.at("Level").get<int>(), 11);
    int levelsWithStars = 0;
    for (const auto& level : stored.at("UserLevels"))
        if (level.at("StarsCount").get<int>() >= 1) ++levelsWithStars;
    EXPECT_EQ(levelsWithStars, 10);
}

}  // namespace
