#pragma once
// Sound, music and haptics switches.
#include "economy/storage/RecordFields.h"

namespace Core::Storage {

class Settings {
  public:
    static constexpr const char* ClassName = "Settings";

    bool IsEffectsSoundOn = true;
    bool IsMusicSoundOn = true;
    bool IsHapticsOn = true;
    float MasterVolume = 1.0f;

    void SetMusicSoundStatus(bool on);
    void SetEffectSoundStatus(bool on);
    void SetIsHapticsStatus(bool on);
    void SetMasterVolume(float volume);
    void ToggleMusicSoundStatus();
    void ToggleEffectSoundStatus();
    void ToggleHapticsStatus();

    void VisitFields(RecordFields& f);

  private:
    void Save() const;
};

}  // namespace Core::Storage
