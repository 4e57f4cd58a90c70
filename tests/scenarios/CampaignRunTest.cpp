// The whole game as a player plays it: from the loading screen through the map and the menus,
// level after level, with the records kept between two runs of the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/RunOptions.h"
#include "map/LevelsMap.h"
#include "session/CrossSceneVariables.h"
#include "shared/Clock.h"
#include "shared/LocalDateTime.h"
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
        // Both runs fall on one day, midday, however long they take and whenever they run.
        const auto noon = Core::Storage::LocalDateTime{2025, 3, 7, 12, 0, 0}.ToTimePoint();
        const auto began = std::chrono::steady_clock::now();
        Core::Storage::Clock::SetSource([noon, began] {
            return noon + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                              std::chrono::steady_clock::now() - began);
        });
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

    /// The levels passed, in order; checks each entry on the way: a pass has a star and costs
    /// no heart, a loss costs one and is followed by its replay.
    static std::vector<int> Passed(const nlohmann::json& report) {
        std::vector<int> passed;
        const auto& played = report.at("campaign");
        int hearts = 5;
        for (size_t i = 0; i < played.size(); ++i) {
            const auto& e = played[i];
            if (e.at("won").get<bool>()) {
                passed.push_back(e.at("level").get<int>());
                EXPECT_GE(e.at("stars").get<int>(), 1) << e.dump();
                EXPECT_EQ(e.at("hearts").get<int>(), hearts) << "a won level costs no heart";
            } else {
                EXPECT_EQ(e.at("hearts").get<int>(), --hearts) << "a loss costs one heart";
                if (i + 1 < played.size()) {
                    EXPECT_EQ(played[i + 1].at("level"), e.at("level")) << "a loss is replayed";
                }
            }
        }
        return passed;
    }

    nlohmann::json Stored(const std::string& record) const {
        std::ifstream in(dir_ / "data" / ("Data_" + record + ".dat"));
        return nlohmann::json::parse(in);
    }

    std::filesystem::path dir_;
};

TEST_F(CampaignRunTest, TenLevelsOverTwoRunsWithTheRecordsKept) {
    nlohmann::json first = Campaign(6, "first");
    EXPECT_EQ(Passed(first), (std::vector<int>{1, 2, 3, 4, 5, 6})) << first.dump(2);
    EXPECT_EQ(first.at("levelReached").get<int>(), 7);
    // The first start of the day: the calendar is claimed and the free spin spent, by taps.
    EXPECT_EQ(first.at("dailyClaims").get<int>(), 1);
    EXPECT_EQ(first.at("spins").get<int>(), 1);

    // The second run opens on the map where the first stopped and goes on from level 7.
    nlohmann::json second = Campaign(4, "second");
    EXPECT_EQ(Passed(second), (std::vector<int>{7, 8, 9, 10})) << second.dump(2);
    EXPECT_EQ(second.at("levelReached").get<int>(), 11);
    // Later the same day: nothing left to claim, no free spin.
    EXPECT_EQ(second.at("dailyClaims").get<int>(), 0);
    EXPECT_EQ(second.at("spins").get<int>(), 0);

    const nlohmann::json daily = Stored("DailyReward");
    EXPECT_EQ(daily.at("IsClaimToDay"), true);
    EXPECT_EQ(daily.at("ClaimedCounterInRound"), 1);
    EXPECT_EQ(Stored("Spinner").at("FreeSpinCounter"), 0);

    const nlohmann::json stored = Stored("UserPlaying");
    EXPECT_EQ(stored.at("Level").get<int>(), 11);
    int levelsWithStars = 0;
    for (const auto& level : stored.at("UserLevels"))
        if (level.at("StarsCount").get<int>() >= 1) ++levelsWithStars;
    EXPECT_EQ(levelsWithStars, 10);
}

}  // namespace
