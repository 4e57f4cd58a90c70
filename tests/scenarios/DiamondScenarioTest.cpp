// Diamond levels played headless through a real level scene: the intro with a diamond to follow,
// the camera gliding to the next highest diamond on a tall board, and diamonds falling onto the
// collection line, flying to the counter and winning the level.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "board/Camera2DFollow.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "session/LevelManager.h"
#include "session/MinimalHud.h"
#include "specials/Diamond.h"
#include "support/LevelTest.h"

using namespace engine;
using nlohmann::json;

namespace {

// Names both the level asset and the scene that BuildLevel writes, so the two always match.
constexpr int kLevel = 901;

// Each test describes its board as JSON, loads it as a real scene through BuildLevel, then
// advances time and reads the state of the session, camera, diamonds and HUD. The diamond prefab
// and the sprites are copied from the assets folder, so the tests run on the game's own diamond.
class DiamondScenarioTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        const std::filesystem::path real = Application::assetsPath();
        for (const char* path : {"Prefabs/Specials/diamond.json", "Sprites/diamond.svg",
                                 "Sprites/chain_line.svg", "Sprites/hud_bar.svg"}) {
            std::ifstream in(real / path);
            std::stringstream text;
            text << in.rdbuf();
            WriteAsset(path, text.str());
        }
        WriteAsset("Settings/GameSettingsScriptable.json", "{}");
        WriteAsset("Settings/PoolSettings.json",
                   json{{"itemsToPool", json::array({{{"objectToPool", "Prefabs/Specials/diamond"},
                                                      {"poolName", "Pool"},
                                                      {"amountToPool", 1}}})}}
                       .dump());
    }

    /// A level scene whose board is `width` x `height` above y = `bottom`, holding `pieces`;
    /// `collect` diamonds to collect; `tutorial` keeps the session in Tutorial until a test
    /// starts play.
    void BuildLevel(float width, float height, float bottom, const json& pieces, int collect,
                    int tutorial) {
        WriteLevelAsset(kLevel, {{"Collect", collect}, {"Tutorial", tutorial}});
        // A board of 8 x 8 with bottom -4 gives corners from (-4, -4) to (4, 4). The border below
        // lists its first corner again at the end to close the outline.
        const float l = -width / 2, r = width / 2, b = bottom, t = bottom + height;
        json objects = json::array(
            {{{"name", "Main Camera"},
              {"tag", "MainCamera"},
              {"position", {0, 0, -10}},
              {"components",
               {{{"type", "Camera"}, {"orthographicSize", 8}}, {{"type", "Camera2DFollow"}}}}},
             {{"name", "Pool"}, {"components", {{{"type", "ObjectPooler"}}}}},
             {{"name", "Border"},
              {"layer", "Border"},
              {"components",
               {{{"type", "EdgeCollider2D"}, {"points", {{l, b}, {r, b}, {r, t}, {l, t}, {l, b}}}},
                {{"type", "LevelSettings"}}}}},
             {{"name", "LevelUI"}, {"components", {{{"type", "MinimalHud"}}}}}});
        for (const json& p : pieces)
            objects.push_back(p);
        // The session comes last, so that everything it starts finds the level in place.
        objects.push_back({{"name", "LevelManager"}, {"components", {{{"type", "LevelManager"}}}}});
        WriteAsset("Scenes/level" + std::to_string(kLevel) + ".json",
                   json{{"objects", objects}}.dump());
        // ASSERT_NE returns without a value when it fails, so BuildLevel has to stay a void
        // function.
        ASSERT_NE(LoadLevel("level" + std::to_string(kLevel)), nullptr);
    }

    // The name must be unique within a level, because Find looks the diamond up by it.
    static json DiamondAt(const char* name, float x, float y) {
        return {{"template", "Prefabs/Specials/diamond"}, {"name", name}, {"position", {x, y}}};
    }
    /// A static ledge a diamond rests on.
    static json LedgeAt(float y) {
        // Six units wide and centred on x = 0. The tall board puts each ledge half a unit below
        // its diamond, 9.5 under 10.
        return {{"name", "Ledge"},
                {"components", {{{"type", "EdgeCollider2D"}, {"points", {{-3, y}, {3, y}}}}}}};
    }
    // Null both when no object has the name and when the object carries no Diamond.
    static Diamond* Find(const char* name) {
        GameObject* g = GameObject::FindByName(name);
        return g ? g->GetComponent<Diamond>() : nullptr;
    }
    static float CameraY() { return Camera2DFollow::Instance->transform().position().y; }
};

// What must hold at one moment of the intro. Steps are listed in rising order of time, since the
// test only moves forward by the difference between them.
struct IntroStep {
    float at;  ///< seconds since the level was entered
    GameState state;
    bool boardFalls;   ///< the physics steps once per frame
    bool diamondHeld;  ///< the followed diamond still waits
};

TEST_F(DiamondScenarioTest, TheIntroWithADiamondReleasesTheBoardThenTheDiamond) {
    BuildLevel(8, 8, -4, json::array({DiamondAt("Diamond", 0, 2)}), 1, 1);
    Diamond* diamond = Find("Diamond");
    ASSERT_NE(diamond, nullptr);
    ASSERT_FALSE(Camera2DFollow::Instance->needToScroll);
    // The player closes the tutorial 3 s in; play begins then.
    const float play = 3.0f;
    // The steps sit 0.1 s either side of a change: the popup gives way to the tutorial near 2 s,
    // and the diamond is let go near 3 s after play begins, while the board falls from the start
    // of play.
    const IntroStep steps[] = {
        {0.1f, GameState::WaitForPopup, false, true},
        {1.9f, GameState::WaitForPopup, false, true},
        {2.1f, GameState::Tutorial, false, true},
        {2.9f, GameState::Tutorial, false, true},
        {play + 0.1f, GameState::Playing, true, true},
        {play + 2.9f, GameState::Playing, true, true},
        {play + 3.1f, GameState::Playing, true, false},
    };
    // One frame counts as already gone, so the first wait is 0.1 - 1/60, about 0.083 s.
    float now = 1.0f / 60;
    for (const IntroStep& step : steps) {
        // Entered once, between the steps at 2.9 s and 3.1 s: it runs the 0.1 s left to play,
        // starts play, and leaves 0.1 s for the wait below.
        if (now < play && step.at >= play) {
            Seconds(play - now);
            now = play;
            lm->SetGameStatus(GameState::Playing);
        }
        Seconds(step.at - now);
        now = step.at;
        EXPECT_EQ(lm->gameStatus(), step.state) << "at " << step.at << " s";
        EXPECT_EQ(Physics2D::simulationMode() == SimulationMode2D::Update, step.boardFalls)
            << "at " << step.at << " s";
        EXPECT_EQ(diamond->held(), step.diamondHeld) << "at " << step.at << " s";
    }
    // The diamond was placed at y = 2, so being under 1.9 shows that it has really moved.
    Seconds(0.5f);
    EXPECT_LT(diamond->transform().position().y, 1.9f) << "the diamond falls";
}

TEST_F(DiamondScenarioTest, OnATallBoardTheCameraGlidesToTheNextHighestDiamond) {
    // The diamonds are listed from low to high, so following the first one found would not pass.
    // Three are wanted, so collecting one does not complete the level.
    BuildLevel(8, 70, 0,
               json::array({LedgeAt(9.5f), DiamondAt("Low", 0, 10), LedgeAt(29.5f),
                            DiamondAt("Middle", 0, 30), LedgeAt(49.5f), DiamondAt("High", 0, 50)}),
               3, 0);
    Camera2DFollow* cam = Camera2DFollow::Instance;
    ASSERT_TRUE(cam->needToScroll);
    EXPECT_LT(CameraY(), 15.0f) << "starts near the bottom";
    Seconds(8.0f);
    EXPECT_EQ(cam->target.get(), Find("High")->gameObject());
    EXPECT_NEAR(CameraY(), 50.0f, 1.0f);

    // Collected directly, without a fall to any line, to show that the target passes to the
    // highest diamond left.
    Find("High")->Collect();
    Seconds(0.5f);
    EXPECT_EQ(cam->target.get(), Find("Middle")->gameObject());
    Seconds(6.0f);
    EXPECT_NEAR(CameraY(), 30.0f, 1.0f);
    EXPECT_FALSE(Find("Middle")->held()) << "woken once the camera sees it";
    // Low rests 20 units under the height where the camera has stopped.
    EXPECT_TRUE(Find("Low")->held()) << "not seen yet";
}

TEST_F(DiamondScenarioTest, DiamondsOnTheLineFlyToTheCounterAndTheLastOneWinsTheLevel) {
    // The line lies at y = -2, below diamonds starting at 1 and 2, so they have about 3 and 4
    // units to fall.
    json chain = {
        {"name", "Chain"},
        {"tag", "chain"},
        {"position", {0, -2}},
        {"scale", 6},
        {"components",
         {{{"type", "SpriteRenderer"}, {"sprite", "Sprites/chain_line"}}, {{"type", "Chain"}}}}};
    BuildLevel(8, 8, -4, json::array({DiamondAt("Left", -1, 1), DiamondAt("Right", 1, 2), chain}),
               2, 0);
    auto* hud = GameObject::FindByName("LevelUI")->GetComponent<MinimalHud>();
    Frames(1);
    ASSERT_NE(hud->diamondsText(), nullptr);
    // The text counts down what is left, from 2 to 0, while TargetDiamonds counts up to 2.
    EXPECT_EQ(hud->diamondsText()->text(), "2");

    bool waited = false;
    // Stops at the second diamond or after 480 frames, 8 s at 60 a second. The status is read
    // after each frame because WaitBeforeWin is a passing state that a single look at the end
    // could miss.
    for (int frame = 0; frame < 60 * 8 && lm->TargetDiamonds() < 2; ++frame) {
        Frames(1);
        waited = waited || lm->gameStatus() == GameState::WaitBeforeWin;
    }
    EXPECT_EQ(lm->TargetDiamonds(), 2);
    EXPECT_TRUE(waited) << "the last diamond holds the session while it flies";
    // One more frame lets the HUD show the last count.
    Frames(1);
    EXPECT_EQ(hud->diamondsText()->text(), "0");
    Seconds(8.0f);
    EXPECT_EQ(lm->gameStatus(), GameState::Win);
}

}  // namespace
