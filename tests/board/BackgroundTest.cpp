/*
 * Checks which background picture a level gets and that the panel behind the board shows the same
 * one. The index rule is tested alone with a table of levels. The fixture then builds a session, a
 * background with two pictures and a panel, and drives them by setting the level and raising
 * OnLevelLoaded or calling SetBack.
 */
#include "board/Background.h"

#include <gtest/gtest.h>

#include "board/Backpanel.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "session/LevelManager.h"
#include "support/EngineTest.h"
#include "support/RowName.h"

using namespace engine;

namespace {

struct IndexCase {
    const char* name;
    int level, index;
};

class PictureIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(PictureIndexTest, OnePicturePerTwentyLevels) {
    // Levels count from 1, so each block ends on a multiple of twenty: 20 still gives index 0, 21
    // gives 1, and 100 gives 4.
    EXPECT_EQ(Background::PictureIndex(GetParam().level), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Background, PictureIndexTest,
                         ::testing::Values(IndexCase{"first", 1, 0}, IndexCase{"twentieth", 20, 0},
                                           IndexCase{"twentyFirst", 21, 1},
                                           IndexCase{"fortieth", 40, 1},
                                           IndexCase{"fortyFirst", 41, 2},
                                           IndexCase{"hundredth", 100, 4},
                                           IndexCase{"hundredAndFirst", 101, 5}),
                         RowName());

class BackgroundTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        session = GameObject::Create("Session")->AddComponent<LevelManager>();
        auto* backObject = GameObject::Create("Background");
        back = backObject->AddComponent<SpriteRenderer>();
        // The renderer already shows a picture of its own when Background is added; this is the
        // one to keep when the list has none for the level.
        back->SetSprite(scenePicture);
        background = backObject->AddComponent<Background>();
        background->pictures = {"Sprites/background", "Sprites/background_map"};
        auto* panelObject = GameObject::Create("Panel");
        panel = panelObject->AddComponent<SpriteRenderer>();
        panelObject->AddComponent<Backpanel>();
    }

    // Initialised while the fixture is constructed, so it is ready when SetUp uses it. Sprites are
    // compared by pointer, which works because loading the same path again gives the same object.
    std::shared_ptr<Sprite> scenePicture = Sprite::Load("Sprites/panel");
    LevelManager* session = nullptr;
    Background* background = nullptr;
    SpriteRenderer* back = nullptr;
    SpriteRenderer* panel = nullptr;
};

TEST_F(BackgroundTest, Level20ShowsTheFirstPictureAndLevel21TheSecond) {
    // The level has to be set before the event is raised, because the picture is chosen during the
    // event.
    session->currentLevel = 20;
    LevelManager::OnLevelLoaded.Invoke();
    EXPECT_EQ(back->sprite(), Sprite::Load("Sprites/background"));
    EXPECT_EQ(panel->sprite(), back->sprite());

    session->currentLevel = 21;
    LevelManager::OnLevelLoaded.Invoke();
    EXPECT_EQ(back->sprite(), Sprite::Load("Sprites/background_map"));
    EXPECT_EQ(panel->sprite(), back->sprite());
}

TEST_F(BackgroundTest, ALevelBeyondTheLastPictureKeepsTheScenesPicture) {
    // Level 41 gives index 2, one past the end of the two pictures. The panel was never given a
    // sprite, so it must receive the scene's picture here as well.
    session->currentLevel = 41;
    background->SetBack();
    EXPECT_EQ(back->sprite(), scenePicture);
    EXPECT_EQ(panel->sprite(), scenePicture);
}

}  // namespace
