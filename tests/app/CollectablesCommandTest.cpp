/*
 * Checks the command that counts a level's collectables in its scene and stores the total in the
 * level's JSON. The fixture writes a level file with a wrong total and a matching scene. One test
 * calls the counting step on a scene it loaded itself, another lets Run load the scene from the
 * level number, and the last covers a scene that has no LevelSettings.
 */
#include "app/CollectablesCommand.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "support/EngineTest.h"

using namespace engine;
using nlohmann::json;

namespace {

class CollectablesCommandTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteAsset("Scenes/empty.json", R"({"objects": []})");
        // Collect starts at 15 while the scene adds up to 5, so a command that stored nothing
        // would be noticed.
        WriteAsset("Levels/level15.json", R"({"Moves": 9, "Collect": 15, "Stars": [1, 2, 3]})");
        WriteAsset("Scenes/level15.json", R"({"objects": [
            {"name": "Board", "components": [{"type": "LevelSettings"}]},
            {"name": "Loose", "active": false, "components": [{"type": "Diamond"}]},
            {"name": "Small", "components": [{"type": "NestedSmall"}]},
            {"name": "Big", "components": [{"type": "NestedBig"}]},
            {"name": "Lock", "components": [{"type": "Lock"}]}]})");
    }
    void TearDown() override {
        // Switching to the empty scene clears the level's objects before the base fixture is torn
        // down.
        SceneManager::LoadSceneNow("empty");
        EngineTest::TearDown();
    }
};

TEST_F(CollectablesCommandTest, ComputeCollectablesRewritesCollectAndKeepsTheRest) {
    SceneManager::LoadSceneNow("level15");
    ASSERT_NE(LevelSettings::Instance, nullptr);
    EXPECT_EQ(CollectablesCommand::ComputeCollectables(*LevelSettings::Instance), 5);
    // Reading through Resources shows that the new total is what later loads get, not just what
    // the call returned.
    const json& stored = Resources::LoadJson("Levels/level15");
    EXPECT_EQ(stored["Collect"], 5);
    EXPECT_EQ(stored["Moves"], 9);
    EXPECT_EQ(stored["Stars"], json({1, 2, 3}));
}

TEST_F(CollectablesCommandTest, RunLoadsTheLevelsSceneOnItsOwn) {
    EXPECT_EQ(CollectablesCommand::Run(15), 0);
    EXPECT_EQ(Resources::LoadJson("Levels/level15")["Collect"], 5);
}

TEST_F(CollectablesCommandTest, ASceneWithoutLevelSettingsIsAnErrorNamingTheScene) {
    WriteAsset("Scenes/level16.json", R"({"objects": []})");
    try {
        CollectablesCommand::Run(16);
        // Reached only if Run returns normally, which would mean that the missing settings went
        // unnoticed.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Scenes/level16"), std::string::npos);
    }
}

}  // namespace
