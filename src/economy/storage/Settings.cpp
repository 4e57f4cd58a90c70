/*
 * Holds the player's switches and volume, and writes them out on every change. Each setter or
 * toggle updates its member and then calls Save, which hands the whole record to DataManager.
 * Assigning a public member directly skips that step.
 */
#include "economy/storage/Settings.h"

#include "economy/storage/DataManager.h"

namespace Core::Storage {

void Settings::SetMusicSoundStatus(bool on) {
    IsMusicSoundOn = on;
    Save();
}
void Settings::SetEffectSoundStatus(bool on) {
    IsEffectsSoundOn = on;
    Save();
}
void Settings::SetIsHapticsStatus(bool on) {
    IsHapticsOn = on;
    Save();
}
void Settings::SetMasterVolume(float volume) {
    MasterVolume = volume;
    Save();
}
void Settings::SetColorBlindStatus(bool on) {
    IsColorBlindOn = on;
    Save();
}
void Settings::SetReducedMotionStatus(bool on) {
    IsReducedMotionOn = on;
    Save();
}
// Flips whatever value is held now, so two calls restore the first state, and each call saves.
void Settings::ToggleMusicSoundStatus() {
    IsMusicSoundOn = !IsMusicSoundOn;
    Save();
}
void Settings::ToggleEffectSoundStatus() {
    IsEffectsSoundOn = !IsEffectsSoundOn;
    Save();
}
void Settings::ToggleHapticsStatus() {
    IsHapticsOn = !IsHapticsOn;
    Save();
}

// The keys are the stored names: if one is renamed, the old value is ignored on reading and the
// member keeps its default.
void Settings::VisitFields(RecordFields& f) {
    f.Field("IsEffectsSoundOn", IsEffectsSoundOn);
    f.Field("IsMusicSoundOn", IsMusicSoundOn);
    f.Field("IsHapticsOn", IsHapticsOn);
    f.Field("MasterVolume", MasterVolume);
    f.Field("IsColorBlindOn", IsColorBlindOn);
    f.Field("IsReducedMotionOn", IsReducedMotionOn);
}

void Settings::Save() const {
    DataManager::Save(*this);
}

}  // namespace Core::Storage
