// The settings switches as a player flips them: each shows its stored state when the dialog
// opens, and a tap stores the other state at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "economy/dialogs/DialogFixture.h"
#include "economy/dialogs/SettingButton.h"
#include "economy/dialogs/SettingsDialog.h"
#include "engine/Haptics.h"

using Core::Common::SettingsDialog;

namespace {

// Each row ties one switch to the record field it stores, the key of that field in the settings
// file and, where there is one, the live state the game reads. The test opens the dialog, compares
// the button with the record, taps it once and expects the opposite value in every one of these
// places.
struct SwitchCase {
    const char* name;
    SettingsDialog::Switch which;
    std::function<bool(const Core::Storage::Settings&)> stored;
    const char* key;
    std::function<bool()> live;  ///< where the game reads it, if not only from the record
};

class SettingsSwitchTest : public DialogTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitchTest, ATapStoresTheOtherState) {
    const SwitchCase& c = GetParam();
    // The starting state is read from the record rather than written in the row, so the test holds
    // whichever way a switch is set by default.
    const bool before = c.stored(records->Settings);
    auto* dialog = MakeDialog<SettingsDialog>("SettingsDialog");
    dialog->Show();
    // The opening motion gets 20 frames, so the tap is aimed at a dialog that has had time to
    // grow.
    Frames(20);
    auto* button = dialog->switchButton(c.which);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->status(), before);

    Tap(button->button());
    EXPECT_EQ(c.stored(records->Settings), !before);
    EXPECT_EQ(button->status(), !before);
    // The frames inside Tap are all the time the save gets; no close of the dialog is needed for
    // it.
    EXPECT_EQ(ReadJson("Data_Settings.dat")[c.key].get<bool>(), !before);
    // An empty std::function tests as false, and calling it would throw. The Sound and Music rows
    // leave it empty.
    if (c.live) {
        EXPECT_EQ(c.live(), !before);
    }
    // The haptics state is global and outlives the records, so it is switched on again for later
    // tests; the accessibility flags are reset by the fixture.
    engine::Haptics::SetEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SettingsSwitchTest,
    ::testing::Values(SwitchCase{"Sound",
                                 SettingsDialog::Sound,
                                 [](const auto& s) { return s.IsEffectsSoundOn; },
                                 "IsEffectsSoundOn",
                                 {}},
                      SwitchCase{"Music",
                                 SettingsDialog::Music,
                                 [](const auto& s) { return s.IsMusicSoundOn; },
                                 "IsMusicSoundOn",
                                 {}},
                      SwitchCase{"Vibration", SettingsDialog::Vibration,
                                 [](const auto& s) { return s.IsHapticsOn; }, "IsHapticsOn",
                                 [] { return engine::Haptics::IsEnabled(); }},
                      SwitchCase{"ColorBlind", SettingsDialog::ColorBlind,
                                 [](const auto& s) { return s.IsColorBlindOn; }, "IsColorBlindOn",
                                 [] { return Utility::Accessibility::ColorBlind(); }},
                      SwitchCase{"ReducedMotion", SettingsDialog::ReducedMotion,
                                 [](const auto& s) { return s.IsReducedMotionOn; },
                                 "IsReducedMotionOn",
                                 [] { return Utility::Accessibility::ReducedMotion(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
