/*
 * Lays out the settings panel and keeps its switches in step with the player's records. OnOpened
 * copies the stored values onto the switches; a tap runs Flip, which stores the opposite value,
 * passes it on where needed, redraws the switch and raises OnSettingsChanged. The record decides
 * the current state, not what the switch shows. A Switch value also serves as the index into the
 * names, labels and switches_, so their orders must agree.
 */
#include "economy/dialogs/SettingsDialog.h"

#include "economy/currency/DialogCoinsBox.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/dialogs/ButtonClickEvent.h"
#include "economy/dialogs/PrivacyPolicy.h"
#include "economy/dialogs/SettingButton.h"
#include "economy/inventory/DialogHeartBox.h"
#include "economy/vibration/VibrationManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/SoundBase.h"
#include "utility/Accessibility.h"
#include "utility/SceneInstance.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Common {

PONDLET_REGISTER_COMPONENT(SettingsDialog)

namespace {
// Indexed by Switch. These are only the texts shown; the row objects are named from SwitchNames,
// which Awake uses to find them.
constexpr std::array<const char*, SettingsDialog::SwitchCount> kLabels{
    "Sound", "Music", "Vibration", "Colour-blind", "Reduced motion"};
// Row centres, measured from the middle of the panel: 225, 95, -35, -165 and -295 for the first
// five. Rows are 120 high, so a step of 130 leaves a gap of 10.
constexpr float kFirstRowY = 225.0f;
constexpr float kRowStep = 130.0f;

}  // namespace

SettingsDialog* SettingsDialog::Find() {
    if (Instance) return Instance;
    // Instance is set only in Awake, so a dialog that has not woken is looked up by name; the
    // result is null when the canvas, the object or the component is missing.
    GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
    GameObject* g = global ? global->Find("SettingsDialog") : nullptr;
    return g ? g->GetComponent<SettingsDialog>() : nullptr;
}

void SettingsDialog::Awake() {
    BaseDialog::Awake();
    Utility::SceneInstance::Claim(Instance, this);
    // The base Awake has to come first, since it may build the very rows looked up here by path. A
    // missing row stays null and is skipped by Start, OnOpened and Flip.
    for (int i = 0; i < SwitchCount; ++i)
        if (GameObject* g = gameObject()->Find(std::string("Image/") + SwitchNames[i] + "/Switch"))
            switches_[i] = g->GetComponent<SettingButton>();
}

void SettingsDialog::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

void SettingsDialog::BuildContent(GameObject* panel) {
    BaseDialog::BuildContent(panel);
    UiBuilder::Label(panel, "Title", {0.5f, 1}, {0, -100}, {600, 110}, 76, "Settings");
    // The wallet, as the shops show it.
    UiBuilder::Rect(panel, "Coins", {0.5f, 1}, {-200, -230}, {340, 110})
        ->gameObject()
        ->AddComponent<Currency::DialogCoinsBox>();
    UiBuilder::Rect(panel, "Hearts", {0.5f, 1}, {200, -230}, {340, 110})
        ->gameObject()
        ->AddComponent<Inventory::DialogHeartBox>();
    for (int i = 0; i < SwitchCount; ++i) {
        const float y = kFirstRowY - kRowStep * static_cast<float>(i);
        GameObject* row =
            UiBuilder::Rect(panel, SwitchNames[i], {0.5f, 0.5f}, {0, y}, {760, 120})->gameObject();
        auto* label =
            UiBuilder::Label(row, "Label", {0, 0.5f}, {230, 0}, {460, 90}, 48, kLabels[i]);
        label->alignment = TextAnchor::MiddleLeft;
        UiBuilder::Rect(row, "Switch", {1, 0.5f}, {-110, 0}, {220, 100})
            ->gameObject()
            ->AddComponent<SettingButton>();
    }
    Button* policy = MakeButton(panel, "Privacy", "Sprites/button_grey", "Privacy policy",
                                {0.5f, 0}, {0, 100}, {480, 110});
    // Both components look for the Button on their own object when they start, so they must sit on
    // the one MakeButton returned.
    policy->gameObject()->AddComponent<PrivacyPolicy>();
    policy->gameObject()->AddComponent<ButtonClickEvent>();
}

void SettingsDialog::Start() {
    BaseDialog::Start();
    // The index is captured by value, which ties each tap to its own row. button() is null until
    // that SettingButton has woken.
    for (int i = 0; i < SwitchCount; ++i)
        if (switches_[i] && switches_[i]->button())
            switches_[i]->button()->onClick.Subscribe([this, i] { Flip(static_cast<Switch>(i)); });
}

void SettingsDialog::OnOpened() {
    // Read again at each opening, so a value changed elsewhere while the dialog was hidden shows
    // correctly.
    for (int i = 0; i < SwitchCount; ++i)
        if (switches_[i]) switches_[i]->UpdateStatus(Stored(static_cast<Switch>(i)));
}

bool SettingsDialog::Stored(Switch which) {
    auto* records = Currency::LoadedRecords();
    // Without loaded records every switch reads as off.
    if (!records) return false;
    const auto& s = records->Settings;
    switch (which) {
        case Sound:
            return s.IsEffectsSoundOn;
        case Music:
            return s.IsMusicSoundOn;
        case Vibration:
            return s.IsHapticsOn;
        case ColorBlind:
            return s.IsColorBlindOn;
        case ReducedMotion:
            return s.IsReducedMotionOn;
        default:
            return false;
    }
}

void SettingsDialog::Flip(Switch which) {
    auto* records = Currency::LoadedRecordsFor("a settings switch");
    // Without records the tap ends here: no sound, no change and no event.
    if (!records) return;
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
    const bool on = !Stored(which);
    auto& s = records->Settings;
    switch (which) {
        case Sound:
            s.SetEffectSoundStatus(on);
            break;
        case Music:
            s.SetMusicSoundStatus(on);
            break;
        case Vibration:
            // A VibrationManager, when there is one, is given the change alone; otherwise the
            // device setting and the record are both set here.
            if (Vibration::VibrationManager::Instance)
                Vibration::VibrationManager::Instance->SetHapticsStatus(on);
            else {
                Haptics::SetEnabled(on);
                s.SetIsHapticsStatus(on);
            }
            break;
        case ColorBlind:
            // The record and Accessibility each take the new value, so the two calls belong
            // together; reduced motion works the same way.
            s.SetColorBlindStatus(on);
            Utility::Accessibility::SetColorBlind(on);
            break;
        case ReducedMotion:
            s.SetReducedMotionStatus(on);
            Utility::Accessibility::SetReducedMotion(on);
            break;
        default:
            break;
    }
    if (switches_[which]) switches_[which]->UpdateStatus(on);
    // Raised last, once the switch and its setting have been updated, so listeners do not run
    // halfway through the change.
    OnSettingsChanged.Invoke();
}

}  // namespace Core::Common
