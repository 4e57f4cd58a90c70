/*
 * Routes both ways of entering a name, the edit box and the first-visit panel, into ApplyName,
 * which updates the screen, the loaded records and the service in that order. Awake looks up the
 * widgets, Start subscribes to them and OnEnable decides what is visible, so the handlers rely on
 * pointers that Awake found. A widget missing from the scene leaves its pointer null, and the code
 * that uses it is skipped. The two end-of-edit handlers differ in the event they log and in what
 * they hide afterwards.
 */
#include "leaderboard/UpdateUserName.h"

#include "ads/AdsManager.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/notify/NotifyManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "leaderboard/LeaderBoardApiCaller.h"
#include "leaderboard/LeaderBoardManager.h"
#include "leaderboard/LeaderBoardRow.h"
#include "leaderboard/LeaderBoardTabs.h"
#include "shared/SoundBase.h"

using namespace engine;
using Core::Leaderboard::Script::Services::LeaderBoardApiCaller;
using Core::Leaderboard::Script::Services::LeaderBoardManager;

namespace Core::Leaderboard::Script::UI {

PONDLET_REGISTER_COMPONENT(UpdateUserName)

void UpdateUserName::Awake() {
    Instance = this;
    // The component sits on "Image/CurrentUser"; the first-visit panel is its sibling.
    if (GameObject* g = gameObject()->Find("Username")) label_ = g->GetComponent<Text>();
    if (GameObject* g = gameObject()->Find("InputField")) input_ = g->GetComponent<InputField>();
    if (GameObject* g = gameObject()->Find("BtnEditUsername")) edit_ = g->GetComponent<Button>();
    if (Transform* parent = transform().parent())
        firstPanel_ = parent->gameObject()->Find("FirstUpdateUsername");
    if (firstPanel_)
        if (GameObject* g = firstPanel_->Find("InputField"))
            firstInput_ = g->GetComponent<InputField>();
}

void UpdateUserName::Start() {
    if (edit_) edit_->onClick.Subscribe([this] { OnBtnEditUsernameClicked(); });
    if (input_) input_->onEndEdit.Subscribe([this](const std::string& t) { EndEdit(t); });
    if (firstInput_)
        firstInput_->onEndEdit.Subscribe([this](const std::string& t) { EndFirstEdit(t); });
    GameObject* done = firstPanel_ ? firstPanel_->Find("BtnDone") : nullptr;
    if (Button* b = done ? done->GetComponent<Button>() : nullptr)
        b->onClick.Subscribe([this] {
            // EndFirstEdit hides the panel, so a press that arrives after the entry was already
            // applied stops here instead of applying it twice.
            if (!firstPanel_ || !firstPanel_->activeSelf()) return;
            // A box that still has focus is only deactivated; the direct call to EndFirstEdit is
            // for a box that has already lost it.
            if (firstInput_ && firstInput_->isFocused())
                firstInput_->DeactivateInputField();
            else
                EndFirstEdit(firstInput_ ? firstInput_->text() : "");
        });
}

void UpdateUserName::OnEnable() {
    if (input_) input_->gameObject()->SetActive(false);
    // Without a manager the visit does not count as the first, so the panel stays hidden.
    const bool firstVisit = LeaderBoardManager::Instance &&
                            !LeaderBoardManager::Instance->LeaderBoardCommon.FirstUpDateUsername;
    if (firstPanel_) firstPanel_->SetActive(firstVisit);
    if (firstVisit && firstInput_) firstInput_->ActivateInputField();
}

void UpdateUserName::OnDestroy() {
    // A newer component may have taken over Instance; it must not be cleared by an older one going
    // away.
    if (Instance == this) Instance = nullptr;
}

void UpdateUserName::LoadUsernameToUI(const std::string& name) {
    // The box receives the full name, so an edit starts from the whole text and not from the
    // shortened label.
    if (label_) label_->SetText(LeaderBoardRow::ShortName(name, LabelMaxLength - 1));
    if (input_) input_->SetText(name);
}

void UpdateUserName::OnBtnEditUsernameClicked() {
    Core::AdsManager::AdsManager::SetEventLog("btn_leaderboard_edit_username");
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
    if (!input_) return;
    input_->gameObject()->SetActive(true);
    input_->ActivateInputField();
}

void UpdateUserName::EndEdit(const std::string& text) {
    ApplyName(text, "leaderboard_edit_username_end");
    if (input_) input_->gameObject()->SetActive(false);
}

void UpdateUserName::EndFirstEdit(const std::string& text) {
    ApplyName(text, "leaderboard_first_edit_username_end");
    // Runs for an empty entry too: closing the panel without a name still counts as having
    // answered it.
    if (LeaderBoardManager::Instance) LeaderBoardManager::Instance->SetFirstUpDateInfo();
    if (firstPanel_) firstPanel_->SetActive(false);
}

void UpdateUserName::ApplyName(const std::string& entry, const char* eventName) {
    // Capped before anything else, so the label, the records and the service all receive the same
    // string.
    const std::string name = LeaderBoardApiCaller::CapUsername(entry);
    if (!name.empty()) {
        LoadUsernameToUI(name);
        // With no loaded records the name is still shown and sent.
        if (auto* records = Currency::LoadedRecordsFor("a new leaderboard name"))
            records->User.SetName(name);
        LeaderBoardApiCaller::UpdateUsername(
            name,
            [] {
                // The reply can come after the tabs are gone, so Instance is looked up when it
                // arrives and not when the request is made.
                if (LeaderBoardTabs::Instance) LeaderBoardTabs::Instance->LoadLeaderBoardTable();
            },
            [] { Notify::NotifyManager::ShowMessage("Network Error!", 1.5f); });
    }
    Core::AdsManager::AdsManager::SetEventLog(eventName);
}

}  // namespace Core::Leaderboard::Script::UI
