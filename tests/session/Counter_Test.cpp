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

// Sets up a session and one text driven by a counter, with the level number under the test's
// control.
class CounterTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteAsset("Settings/GameSettingsScriptable.json", "{}");
        lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        Frames(1);
        // Set after the manager's first frame, so that nothing done in that frame can overwrite
        // it.
        lm->currentLevel = 7;
        // The counter chooses what to show by this name, so "Level" makes it show the level
        // number.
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
    // With the 20 frames before, this makes 32 frames or 0.53 s, just past the half second.
    Frames(12);
    EXPECT_EQ(text->text(), "LEVEL 8");

    Frames(25);  // well into the next half second
    lm->currentLevel = 9;
    text->gameObject()->SetActive(false);
    text->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "LEVEL 9") << "shown again: refreshed at once";
    lm->currentLevel = 10;
    // If the period had kept running, the 25 frames before the switch and these 10 would make 35,
    // past the 30 of a half second, and LEVEL 10 would already show.
    Frames(10);
    EXPECT_EQ(text->text(), "LEVEL 9") << "the half second started over";
}

}  // namespace

namespace {

// A row gives the object's name, the kind of limit and the text expected. A "-" means the counter
// must leave the text alone.
struct NameCase {
    const char* name;
    LIMIT limitType;
    const char* shown;
};

class CounterNameTest : public EngineTest, public ::testing::WithParamInterface<NameCase> {};

// Of 5 diamonds one is collected, so "TargetDiamonds" must show the 4 still open and
// "TargetDescription1" the full 5.
TEST_P(CounterNameTest, ShowsWhatTheElementsNameAsksFor) {
    WriteAsset("Settings/GameSettingsScriptable.json", "{}");
    auto* lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    Frames(1);
    lm->currentLevel = 4;
    lm->limitType = GetParam().limitType;
    lm->SetTotalCollect(5);
    lm->AddTargetDiamond();
    GameObject* g = GameObject::Create(GetParam().name);
    auto* text = g->AddComponent<Text>();
    // A mark that no known name produces, so an untouched text can be told from a written one.
    text->SetText("-");
    g->AddComponent<Counter_>();
    // No frame has run since the counter was added, so it must write its text at once and not
    // after the first half second.
    EXPECT_EQ(text->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Names, CounterNameTest,
                         ::testing::Values(NameCase{"Level", LIMIT::MOVES, "LEVEL 4"},
                                           NameCase{"TargetDiamonds", LIMIT::MOVES, "4"},
                                           NameCase{"TargetDescription1", LIMIT::MOVES, "5"},
                                           NameCase{"LabelKeepPlay", LIMIT::MOVES, "GET + 5 moves"},
                                           NameCase{"LabelKeepPlay", LIMIT::TIME, "GET + 30 secs"},
                                           NameCase{"Somewhere", LIMIT::MOVES, "-"}),
                         [](const auto& info) {
                             // LabelKeepPlay appears twice, and test names must be unique within a
                             // suite, so the timed row gets a suffix.
                             return std::string(info.param.name) +
                                    (info.param.limitType == LIMIT::TIME ? "Time" : "");
                         });

}  // namespace
