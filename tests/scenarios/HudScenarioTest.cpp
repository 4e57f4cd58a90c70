// The level's HUD and settings as a player meets them in level 1, headless: the pre-play panel
// names the target during the introduction and makes way for play; the top bar shows the moves,
// the diamonds and the level; the gear opens the settings with the wallet and hearts in it.
#include <gtest/gtest.h>

#include <string>

#include "economy/EconomyTest.h"
#include "economy/dialogs/SettingsDialog.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/LevelManager.h"
#include "session/MinimalHud.h"
#include "utility/UiBuilder.h"

using namespace engine;

namespace {

// Boots level1 with live input and UI events, then walks one player's path: introduction, play,
// settings opened and closed. Progress is made by stepping frames until the LevelManager reports
// the wanted state, with a frame cap so that a stuck level fails instead of hanging. Labels are
// looked up by name and compared with the LevelManager's own numbers, and taps go through injected
// touches rather than direct calls to button handlers.
class HudScenarioTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        Screen::ResetForTests();
        Input::ResetForTests();
        InputSystem::Ensure();
        EventSystem::Install();
        // Must be set before the scene loads; the settings panel is expected to show this 4 at the
        // end of the test.
        records->UserInventory.HeartCounter = 4;
        SceneManager::LoadSceneNow("level1");
        Frames(1);
    }
    void TearDown() override {
        // Set through a static call, so the mode would otherwise carry over into later tests in
        // the same process.
        Physics2D::SetSimulationMode(SimulationMode2D::Update);
        Engine::Shutdown();
        Input::ResetForTests();
        EconomyTest::TearDown();
    }
    /// The text of the first element called `name` under the HUD or the global canvas.
    static std::string TextOf(const std::string& name) {
        GameObject* g = nullptr;
        for (const char* root : {"LevelUI", "CanvasGlobal"})
            if (!g) g = Utility::UiBuilder::FindByName(GameObject::FindByName(root), name);
        Text* t = g ? g->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Lays the canvas out first so the corners are current, then averages two opposite ones: (100,
    // 40) and (180, 80) give (140, 60). Press and release fall in separate frames so that each is
    // processed on its own.
    static void Tap(GameObject* g) {
        CanvasDrawer::Layout();
        Vector3 c[4];
        g->GetComponent<RectTransform>()->GetWorldCorners(c);
        const Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        Input::InjectTouchBegan(0, at);
        Frames(1);
        Input::InjectTouchEnded(0, at);
        Frames(2);
    }
};

TEST_F(HudScenarioTest, FromTheIntroductionToTheSettings) {
    LevelManager* lm = LevelManager::Instance;
    ASSERT_NE(lm, nullptr);
    // The state is read again after the loop, which tells reaching WaitForPopup apart from running
    // out of the 300 frames.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 300 && lm->gameStatus() != GameState::WaitForPopup; ++i)
            Frames(1);
        return lm->gameStatus() == GameState::WaitForPopup;
    }());
    Frames(30);
    GameObject* preplay = GameObject::FindIncludingInactive("PrePlay");
    ASSERT_NE(preplay, nullptr);
    EXPECT_TRUE(preplay->activeSelf());
    EXPECT_EQ(preplay->Find("Panel/Title")->GetComponent<Text>()->text(), "LEVEL 1");
    EXPECT_EQ(preplay->Find("Panel/Diamond/Text")->GetComponent<Text>()->text(),
              "x " + std::to_string(lm->TotalCollect()));

    for (int i = 0; i < 600 && lm->gameStatus() != GameState::Playing; ++i)
        Frames(1);
    ASSERT_EQ(lm->gameStatus(), GameState::Playing);
    Frames(30);
    EXPECT_FALSE(preplay->activeSelf()) << "the panel made way for play";
    // Nothing has been collected yet, so the diamonds label still equals the full target and the
    // progress fill is exactly 0.
    EXPECT_EQ(TextOf(MinimalHud::LimitName), std::to_string(lm->Limit()));
    EXPECT_EQ(TextOf(MinimalHud::DiamondsName), std::to_string(lm->TotalCollect()));
    EXPECT_EQ(TextOf(MinimalHud::LevelName), "LEVEL 1");
    GameObject* fill = GameObject::FindByName("LevelUI")->Find(LevelManager::ProgressFillPath);
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->GetComponent<Image>()->fillAmount(), 0.0f);

    Tap(Utility::UiBuilder::FindByName(GameObject::FindByName("LevelUI"),
                                       MinimalHud::SettingsButtonName));
    auto* settings = Core::Common::SettingsDialog::Find();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsOpen());
    Frames(20);
    EXPECT_EQ(TextOf("Gems"), "1K");
    EXPECT_EQ(TextOf("Lifes"), "4");
    // Only the length is checked, because the time left depends on the clock.
    EXPECT_EQ(TextOf("LifesTimer").size(), 5u) << TextOf("LifesTimer");
    Tap(settings->btnClose()->gameObject());
    EXPECT_FALSE(settings->IsOpen());
}

}  // namespace
