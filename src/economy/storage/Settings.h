#pragma once
// Sound, music, haptics and comfort switches.
#include "economy/storage/RecordFields.h"

namespace Core::Storage {

class Settings {
  public:
    static constexpr const char* ClassName = "Settings";

    bool IsEffectsSoundOn = true;
    bool IsMusicSoundOn = true;
    bool IsHapticsOn = true;
    float MasterVolume = 1.0f;
    bool IsColorBlindOn = false;     ///< a symbol for each ball colour
    bool IsReducedMotionOn = false;  ///< no shaking, shorter flashes

    void SetMusicSoundStatus(bool on);
    void SetEffectSoundStatus(bool on);
    void SetIsHapticsStatus(bool on);
    void SetMasterVolume(float volume);
    void SetColorBlindStatus(bool on);
    void SetReducedMotionStatus(bool on);
    void ToggleMusicSoundStatus();
    void ToggleEffectSoundStatus();
    void ToggleHapticsStatus();

    void VisitFields(RecordFields& f);

  private:
    void Save() const;
};

}  // namespace Core::Storage
