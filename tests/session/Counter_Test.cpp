// A name-driven counter refreshes every half second, and a counter shown again starts its half
// second over.
#include "session/Counter_.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "session/LevelManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class CounterTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteAsset("Settings/GameSettingsScriptable.json", "{}");
        lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        Frames(1);
        lm->currentLevel = 7;
        GameObject* g = GameObject::Create("Level");
        text = g->AddComponent<Text>();
        g->AddComponent<Counter_>();
    }
    LevelManager* lm = nullptr;
    Text* text = nullptr;
};

TEST_F(CounterTest, RefreshesEveryHalfSecondAndStartsOverWhenShownAgain) {
    Frames(1);
    EXPECT_EQ(text->text(), "LEVEL 7");
    lm->currentLevel = 8;
    Frames(20);  // 0.33 s
    EXPECT_EQ(text->text(), "LEVEL 7");
    Frames(12);
    EXPECT_EQ(text->text(), "LEVEL 8");

    Frames(25);  // well into the next half second
    lm->currentLevel = 9;
    text->gameObject()->SetActive(false);
    text->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "LEVEL 9") << "shown again: refreshed at once";
    lm->currentLevel = 10;
    Frames(10);
    EXPECT_EQ(text->text(), "LEVEL 9") << "the half second started over";
}

}  // namespace
