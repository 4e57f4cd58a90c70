/*
 * Checks how a level asset is turned from JSON into settings. The fixture writes JSON into the
 * test's asset folder and the loader reads it back by path, so good input is judged by the
 * resulting fields and bad input by the thrown engine::AssetError. The final test uses no fixture
 * and loads the settings asset without writing one first.
 */
#include "session/LevelScriptable.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Resources.h"
#include "session/GameSettingsScriptable.h"
#include "support/EngineTest.h"

namespace {

class LevelAssetTest : public EngineTest {
  protected:
    // Takes the path without its extension, the same form Load takes, so one string serves both
    // calls.
    void Write(const std::string& path, const nlohmann::json& j) {
        WriteAsset(path + ".json", j.dump());
    }
};

TEST_F(LevelAssetTest, ReadsAnAssetAndKeepsDefaultsForMissingFields) {
    // ColorLimit and Tutorial are left out, so the 3 and 0 expected below are defaults.
    Write("Levels/level4", {{"Collect", 2}, {"Moves", 9}, {"Stars", {10, 20, 30}}});
    LevelScriptable level = LevelScriptable::Load(LevelScriptable::ResourcePath(4));
    EXPECT_EQ(level.Collect, 2);
    EXPECT_EQ(level.Moves, 9);
    EXPECT_EQ(level.ColorLimit, 3);
    EXPECT_EQ(level.Stars, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(level.Tutorial, 0);
}

struct BadLevel {
    std::string name;
    nlohmann::json asset;  ///< null: no file at all
    std::string field;
};

class LevelScriptableErrors : public LevelAssetTest,
                              public testing::WithParamInterface<BadLevel> {};

TEST_P(LevelScriptableErrors, NameTheFileAndTheField) {
    // Another level, so that the missing case still works in a fresh asset folder.
    Write("Levels/level1", {});
    if (!GetParam().asset.is_null()) Write("Levels/level9", GetParam().asset);
    try {
        LevelScriptable::Load("Levels/level9");
        FAIL() << "loaded a bad level";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("level9.json"), std::string::npos) << e.what();
        // The field stays empty when the fault belongs to the whole file, as with a missing file
        // or a top-level array.
        EXPECT_EQ(e.field(), GetParam().field) << e.what();
    }
}

// The large numbers guard against narrowing before the range check: 4294967297 is 2^32 + 1 and
// would wrap to a valid 1 in 32 bits. For falling stars the index is that of the first value below
// its predecessor, here 50 after 100.
INSTANTIATE_TEST_SUITE_P(
    Assets, LevelScriptableErrors,
    testing::Values(BadLevel{"missing", nullptr, ""},
                    BadLevel{"twoStars", {{"Stars", {100, 500}}}, "Stars"},
                    BadLevel{"fourStars", {{"Stars", {1, 2, 3, 4}}}, "Stars"},
                    BadLevel{"starsNotNumbers", {{"Stars", {"a", "b", "c"}}}, "Stars[0]"},
                    BadLevel{"fractionalMoves", {{"Moves", 2.5}}, "Moves"},
                    BadLevel{"unknownField", {{"Colect", 3}}, "Colect"},
                    BadLevel{"notAnObject", nlohmann::json::array({1, 2}), ""},
                    BadLevel{"noMoves", {{"Moves", 0}}, "Moves"},
                    BadLevel{"negativeMoves", {{"Moves", -3}}, "Moves"},
                    BadLevel{"noDiamonds", {{"Collect", 0}}, "Collect"},
                    BadLevel{"collectPastAnInt", {{"Collect", 3000000000u}}, "Collect"},
                    BadLevel{"movesPastAnInt", {{"Moves", 4294967297u}}, "Moves"},
                    BadLevel{"noColours", {{"ColorLimit", 0}}, "ColorLimit"},
                    BadLevel{"moreColoursThanThereAre", {{"ColorLimit", 7}}, "ColorLimit"},
                    BadLevel{"negativeStar", {{"Stars", {-1, 2, 3}}}, "Stars[0]"},
                    BadLevel{"fallingStars", {{"Stars", {100, 50, 300}}}, "Stars[1]"}),
    [](const testing::TestParamInfo<BadLevel>& info) { return info.param.name; });

TEST(GameSettingsScriptable, TheShippedAssetLoads) {
    GameSettingsScriptable settings = GameSettingsScriptable::Load();
    EXPECT_GT(settings.levelColor.a, 0.0f) << "the board fill would be invisible";
}

}  // namespace
