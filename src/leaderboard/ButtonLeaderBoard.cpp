/*
 * Turns a tap on the object's Button into a logged event, a click sound and the opened dialog; on
 * an object without a Button, Start subscribes nothing.
 */
#include "leaderboard/ButtonLeaderBoard.h"

#include "ads/AdsManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "leaderboard/LeaderBoardDialog.h"
#include "shared/SoundBase.h"

namespace Core::Leaderboard::Script::UI {

PONDLET_REGISTER_COMPONENT(ButtonLeaderBoard)

void ButtonLeaderBoard::Start() {
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.Subscribe([] { OnClick(); });
}

void ButtonLeaderBoard::OnClick() {
    Core::AdsManager::AdsManager::SetEventLog("btn_home_leaderboard");
    // The sound is optional: with no SoundBase instance the dialog is still looked up and shown.
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
    if (LeaderBoardDialog* dialog = LeaderBoardDialog::Find())
        dialog->Show();
    else
        engine::Debug::LogWarning("no leaderboard dialog in this scene's CanvasGlobal");
}

}  // namespace Core::Leaderboard::Script::UI
