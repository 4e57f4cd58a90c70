// The map's leaderboard button, tapped as a player would, opens the leaderboard dialog.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "leaderboard/LeaderBoardDialog.h"
#include "support/EngineTest.h"
#include "support/PlayerTaps.h"

using namespace engine;
using Core::Leaderboard::Script::UI::LeaderBoardDialog;

namespace {

// Loads the map headless and drives its leaderboard button with an injected finger, so the tap
// passes through input and UI events instead of calling the dialog. Input, rendering and the event
// system are set up before the scene loads.
class MapLeaderboardButtonTest : public EngineTest {};

TEST_F(MapLeaderboardButtonTest, ATapOnTheButtonOpensTheDialog) {
    InputSystem::Ensure();
    RenderSystem::Install(RunMode::Headless);
    EventSystem::Install();
    SceneManager::LoadSceneNow("map");
    Frames(30);
    GameObject* button = GameObject::FindByName("LeaderboardButton");
    ASSERT_NE(button, nullptr);
    LeaderBoardDialog* dialog = LeaderBoardDialog::Find();
    ASSERT_NE(dialog, nullptr);
    // Shows that the dialog starts closed, so the last check can only pass because something
    // opened it after this point.
    EXPECT_FALSE(dialog->IsOpen());

    Vector3 c[4];
    button->GetComponent<RectTransform>()->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal opposites, so their average is the button's centre.
    const Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    Input::InjectTouchBegan(support::kTapFinger, at);
    Frames(1);
    Input::InjectTouchEnded(support::kTapFinger, at);
    Frames(30);
    EXPECT_TRUE(dialog->IsOpen());
}

}  // namespace
