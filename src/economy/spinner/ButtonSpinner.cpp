/*
 * Opens the lucky spinner from a button and keeps that button's alarm mark in step with the saved
 * spinner state, which is polled on every Update.
 */
#include "economy/spinner/ButtonSpinner.h"

#include "ads/AdsManager.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/dialogs/Alarm.h"
#include "economy/spinner/SpinnerDialog.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "shared/SoundBase.h"

using namespace engine;
using Ads = Core::AdsManager::AdsManager;

namespace Core::Spinner::Scripts::UI {

PONDLET_REGISTER_COMPONENT(ButtonSpinner)

void ButtonSpinner::Awake() {
    // The object may come without a Button; one is then added, so there is always something to
    // subscribe to.
    auto* button = GetComponent<Button>();
    if (!button) button = gameObject()->AddComponent<Button>();
    button->onClick.Subscribe([] { OnClick(); });
    if (GameObject* g = gameObject()->Find("Alarm")) alarm_ = g->GetComponent<Common::Alarm>();
}

void ButtonSpinner::OnClick() {
    Ads::SetEventLog("btn_home_spinner");
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
    if (SpinnerDialog* dialog = SpinnerDialog::Find())
        dialog->Show();
    else
        Debug::LogWarning("no spinner dialog in this scene's Ecosystem");
}

void ButtonSpinner::Update() {
    Storage::DataManager* records = Currency::LoadedRecords();
    // Until the records are loaded the mark is left as it is.
    if (!alarm_ || !records) return;
    const auto& spinner = records->Spinner;
    // A waiting spin is enough by itself. With FreeSpinCounter at 0 and an ad allowed, the mark
    // also needs a loaded ad, and only then is the ad service asked.
    alarm_->ToggleShowAlarmReminder(
        spinner.FreeSpinCounter > 0 ||
        (spinner.CanViewAdsToGetFreeSpin && Ads::CheckAdsRewardAvailable()));
}

}  // namespace Core::Spinner::Scripts::UI
