#pragma once
// The backend when there is no audio device (servers, CI) or no window: nothing sounds, and the
// game behaves exactly as it would with sound, since playback state lives in the AudioSystem.
#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
  public:
    bool audible() const override { return false; }
    int Play(const AudioClip&, float, float, bool) override { return 0; }
    void SetVolume(int, float) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Stop(int) override {}
    void ForgetClip(std::uint64_t) override {}
};

}  // namespace engine
