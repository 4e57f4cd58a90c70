#pragma once
// Where sources actually sound. Playback state (playing, time) is kept by the AudioSystem, so a
// backend only starts, changes and stops voices; a voice of 0 means "nothing audible".
#include <cstdint>

namespace engine {

class AudioClip;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// False for the silent backend.
    virtual bool audible() const = 0;
    /// Starts the clip; returns a voice, or 0 when it cannot sound (no free channel, no device).
    virtual int Play(const AudioClip& clip, float pitch, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    /// The clip is going away: drop anything made from it (stops its voices).
    virtual void ForgetClip(std::uint64_t clipId) = 0;
};

}  // namespace engine
