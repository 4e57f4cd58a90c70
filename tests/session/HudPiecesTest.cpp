// The HUD's pieces as a player reads them: the moves counter's colours, the diamond tile's check,
// the pre-play panel's target and the continue panel's price.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/LevelManager.h"
#include "session/Moves.h"
#include "session/PreFailed.h"
#include "session/PrePlay.h"
#include "session/TargetGUI.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Gives each piece a running session to read from; the pieces are then built by the tests
// themselves.
class HudPiecesTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteAsset("Settings/GameSettingsScriptable.json", "{}");
        lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        Frames(1);
    }
    LevelManager* lm = nullptr;
};

// A limit with the text and colour it must produce. The timed row expects the values the text
// started with.
struct MovesCase {
    const char* name;
    LIMIT limitType;
    int limit;
    const char* shown;
    Color color;
};

class MovesTest : public HudPiecesTest, public ::testing::WithParamInterface<MovesCase> {};

TEST_P(MovesTest, ShowsTheMovesLeftInGoldOrRed) {
    const MovesCase& c = GetParam();
    lm->limitType = c.limitType;
    GameObject* g = GameObject::Create("Limit");
    auto* text = g->AddComponent<Text>();
    // This text and the white below are values the moves counter would not choose, so the timed
    // row can prove that it touched neither.
    text->SetText("-");
    text->SetColor(Color::white());
    g->AddComponent<Moves>();
    // Changed after the counter was added, so the counter has to notice the new limit by itself
    // within the 7 frames, about 0.12 s.
    lm->SetLimit(c.limit);
    Frames(7);
    EXPECT_EQ(text->text(), c.shown);
    EXPECT_EQ(text->color(), c.color);
}

// Six and five lie on either side of the colour change, so red starts at five moves left, five
// included.
INSTANTIATE_TEST_SUITE_P(
    Limit, MovesTest,
    ::testing::Values(
        MovesCase{"SixInGold", LIMIT::MOVES, 6, "6", {215 / 255.0f, 189 / 255.0f, 0, 1}},
        MovesCase{"FiveInRed", LIMIT::MOVES, 5, "5", {1, 0, 0, 1}},
        MovesCase{"TimeLimitLeftAlone", LIMIT::TIME, 5, "-", Color::white()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudPiecesTest, TheTileShowsTheCheckOnceDoneAndTheCountWhenShownAgain) {
    // Both children are made before the component, whose text is read below without a frame in
    // between.
    GameObject* tile = GameObject::Create("Tile");
    GameObject::Create("Text", tile);
    GameObject::Create("Check", tile);
    auto* gui = tile->AddComponent<TargetGUI>();
    EXPECT_FALSE(gui->IsDone());
    EXPECT_TRUE(gui->text->activeSelf());
    gui->Done();
    EXPECT_TRUE(gui->IsDone());
    EXPECT_FALSE(gui->text->activeSelf());
    // Switching the tile off and on must undo Done, so a tile used again does not start with the
    // check of the last round.
    tile->SetActive(false);
    tile->SetActive(true);
    EXPECT_FALSE(gui->IsDone());
}

TEST_F(HudPiecesTest, ThePrePlayPanelShowsTheLevelsOwnTarget) {
    lm->target = Target::DIAMONDS;
    lm->SetTotalCollect(4);
    lm->currentLevel = 3;
    GameObject* g = GameObject::Create("PrePlay");
    // Kept off until the component is in place, so the panel is filled in when it is shown, from
    // the values set above. The test adds no children; the target objects and the title come from
    // the panel.
    g->SetActive(false);
    auto* preplay = g->AddComponent<PrePlay>();
    g->SetActive(true);
    // An assertion, because the lines below dereference the pointer.
    ASSERT_NE(preplay->diamond, nullptr);
    EXPECT_TRUE(preplay->diamond->activeSelf());
    EXPECT_FALSE(preplay->scoreTargetObject->activeSelf());
    EXPECT_FALSE(preplay->ingrObject->activeSelf());
    EXPECT_EQ(preplay->diamond->Find("Text")->GetComponent<Text>()->text(), "x 4");
    EXPECT_EQ(g->Find("Panel/Title")->GetComponent<Text>()->text(), "LEVEL 3");
}

TEST_F(HudPiecesTest, TheContinuePanelNamesThePrice) {
    lm->FailedCost = 900;
    GameObject* g = GameObject::Create("PreFailed");
    // The price text and the component are both added while the panel is off, so switching it on
    // is what copies the cost and writes it.
    g->SetActive(false);
    GameObject* price = GameObject::Create("Price", g);
    auto* text = price->AddComponent<Text>();
    auto* panel = g->AddComponent<PreFailed>();
    g->SetActive(true);
    EXPECT_EQ(panel->FailedCost, 900);
    EXPECT_EQ(text->text(), "900");
}

}  // namespace
