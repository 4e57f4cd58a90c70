#pragma once
// The settings: the player's coins and hearts (with the time to the next heart) above the
// switches for sound, music, vibration, colour-blind symbols and reduced motion, and the
// privacy-policy link. Every switch is stored with the settings at once.
#include <array>

#include "economy/dialogs/BaseDialog.h"
#include "engine/Event.h"

namespace Core::Common {

class SettingButton;

class SettingsDialog : public BaseDialog {
  public:
    static inline SettingsDialog* Instance = nullptr;

    enum Switch { Sound, Music, Vibration, ColorBlind, ReducedMotion, SwitchCount };
    static constexpr std::array<const char*, SwitchCount> SwitchNames{
        "Sound", "Music", "Vibration", "ColorBlind", "ReducedMotion"};

    /// Raised after a switch is flipped and stored; the scene's players take their volumes.
    static inline engine::Event<> OnSettingsChanged;

    SettingButton* switchButton(Switch which) const { return switches_[which]; }
    /// The dialog of the scene's "CanvasGlobal", also before it was ever shown.
    static SettingsDialog* Find();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    void BuildContent(engine::GameObject* panel) override;
    engine::Vector2 PanelSize() const override { return {900, 1200}; }
    void OnOpened() override;

  private:
    void Flip(Switch which);
    /// The stored value of each switch.
    static bool Stored(Switch which);
    std::array<SettingButton*, SwitchCount> switches_{};
};

}  // namespace Core::Common
