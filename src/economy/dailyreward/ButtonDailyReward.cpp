/*
 * Ties the daily reward dialog to a tap and to a check made on each frame. Awake hooks up the
 * button, adding one if needed, and Update does nothing until the records are loaded. From then on
 * it keeps the alarm mark in step with the claim and makes one attempt to open the dialog.
 */
#include "economy/dailyreward/ButtonDailyReward.h"

#include "ads/AdsManager.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/dailyreward/DailyRewardDialog.h"
#include "economy/dialogs/Alarm.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "shared/SoundBase.h"

using namespace engine;
using Ads = Core::AdsManager::AdsManager;

namespace Core::DailyReward::Scripts::UI {

PONDLET_REGISTER_COMPONENT(ButtonDailyReward)

void ButtonDailyReward::Awake() {
    Ads::SetEventLog("home_loaded");
    auto* button = GetComponent<Button>();
    if (!button) button = gameObject()->AddComponent<Button>();
    button->onClick.Subscribe([] { OnClick(); });
    if (GameObject* g = gameObject()->Find("Alarm")) alarm_ = g->GetComponent<Common::Alarm>();
}

void ButtonDailyReward::OnClick() {
    Ads::SetEventLog("btn_home_daily");
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
    if (DailyRewardDialog* dialog = DailyRewardDialog::Find())
        dialog->Show();
    else
        Debug::LogWarning("no daily reward dialog in this scene's Ecosystem");
}

void ButtonDailyReward::Update() {
    // The records are read only once they are loaded; before that nothing is known to be due.
    if (!Currency::LoadedRecords()) return;
    const bool due = !DailyRewardDialog::ClaimedToday();
    if (alarm_) alarm_->ToggleShowAlarmReminder(due);
    if (!checkShowDialog) return;
    // Cleared before the dialog is looked up, so the attempt is spent even when nothing is due or
    // no dialog is found.
    checkShowDialog = false;
    DailyRewardDialog* dialog = DailyRewardDialog::Find();
    // A tap may have opened it already.
    if (due && dialog && !dialog->IsOpen()) dialog->Show();
}

}  // namespace Core::DailyReward::Scripts::UI
