// The minimal HUD: the three numbers a player follows a level by, on elements of the scene when
// it has them, else on a bar of its own.
#include "session/MinimalHud.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "session/LevelManager.h"
#include "session/TargetGUI.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Builds a LevelManager alone, without loading a scene, so each test decides which HUD elements
// exist before MinimalHud is added.
class MinimalHudTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Written before the LevelManager is created, so the settings asset is already there when
        // the component starts.
        WriteAsset("Settings/GameSettingsScriptable.json", "{}");
        lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        // The first frame runs before the total is set, so start-up work can't overwrite the 3.
        Frames(1);
        lm->SetTotalCollect(3);
    }
    void TearDown() override {
        // Score is static and would otherwise carry 1234 into the next test.
        LevelManager::Score = 0;
        EngineTest::TearDown();
    }
    LevelManager* lm = nullptr;
};

struct MovesCase {
    int moves;
    Color color;
};

class MinimalHudMovesTest : public MinimalHudTest,
                            public ::testing::WithParamInterface<MovesCase> {};

// The two rows stand on either side of the limit: 6 moves keep the normal colour and 5 are already
// red. The HUD exists before the moves change, so this also covers the refresh.
TEST_P(MinimalHudMovesTest, FewMovesShowInRed) {
    auto* hud = GameObject::Create("LevelUI")->AddComponent<MinimalHud>();
    lm->SetLimit(GetParam().moves);
    // At 60 frames a second a tenth of a second is 6 frames; the seventh makes sure the counter
    // has looked.
    Frames(7);  // the moves counter looks every tenth of a second
    EXPECT_EQ(hud->limitText()->text(), std::to_string(GetParam().moves));
    EXPECT_EQ(hud->limitText()->color(), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Hud, MinimalHudMovesTest,
                         ::testing::Values(MovesCase{6, {215.0f / 255.0f, 189.0f / 255.0f, 0, 1}},
                                           MovesCase{5, {1, 0, 0, 1}}),
                         [](const auto& info) {
                             return std::to_string(info.param.moves) + "Moves";
                         });

TEST_F(MinimalHudTest, UsesTheElementsTheSceneGivesAndMakesTheOthers) {
    GameObject* ui = GameObject::Create("LevelUI");
    // The score element sits below a panel, not directly under the HUD's object, so the search
    // must go deeper than the first level.
    GameObject* own = GameObject::Create(MinimalHud::ScoreName, GameObject::Create("Panel", ui));
    auto* ownScore = own->AddComponent<Text>();
    auto* hud = ui->AddComponent<MinimalHud>();
    LevelManager::Score = 1234;
    lm->AddTargetDiamond();
    Frames(1);
    EXPECT_EQ(hud->scoreText(), ownScore);
    EXPECT_EQ(ownScore->text(), "1234");
    ASSERT_NE(hud->diamondsText(), nullptr);
    EXPECT_EQ(hud->diamondsText()->gameObject()->name(), MinimalHud::DiamondsName);
    EXPECT_EQ(hud->diamondsText()->text(), "2") << "diamonds still to collect";
    // With the first diamond this makes 5 collected out of 3, so a plain subtraction would show
    // -2.
    for (int i = 0; i < 4; ++i)
        lm->AddTargetDiamond();
    Frames(1);
    EXPECT_EQ(hud->diamondsText()->text(), "0") << "never below nothing";
}

}  // namespace

namespace {

struct TileCase {
    const char* name;
    GameState state;
    bool done;
};

class MinimalHudTileTest : public MinimalHudTest, public ::testing::WithParamInterface<TileCase> {};

// One diamond completes a total of 1. The state is set before it is collected, so the same count
// checks the tile while playing but leaves it open after the win.
TEST_P(MinimalHudTileTest, TheLastDiamondChecksTheTileOnlyInPlay) {
    GameObject::Create("LevelUI")->AddComponent<MinimalHud>();
    Frames(1);
    lm->SetTotalCollect(1);
    lm->SetGameStatus(GetParam().state);
    lm->AddTargetDiamond();
    Frames(1);
    auto* tile = GameObject::FindByName(MinimalHud::TargetTileName)->GetComponent<TargetGUI>();
    EXPECT_EQ(tile->IsDone(), GetParam().done);
    // The number on the tile is visible exactly while the tile isn't done.
    EXPECT_EQ(tile->text->activeSelf(), !GetParam().done);
}

INSTANTIATE_TEST_SUITE_P(Hud, MinimalHudTileTest,
                         ::testing::Values(TileCase{"Playing", GameState::Playing, true},
                                           TileCase{"AfterTheWin", GameState::Win, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
