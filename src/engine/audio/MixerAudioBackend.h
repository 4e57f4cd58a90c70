#pragma once
// Sound through SDL2_mixer: every clip becomes a chunk converted to the device's format (one per
// pitch it is played at), played on a mixer channel. The first channels are kept for looping
// sources (music), the rest for effects.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
  public:
    /// Opens the device; null (with a line in the log) when there is none.
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    bool audible() const override { return true; }
    int Play(const AudioClip& clip, float pitch, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    void ForgetClip(std::uint64_t clipId) override;

  private:
    MixerAudioBackend(int frequency, unsigned short format, int channels);
    struct Converted {
        std::uint64_t clip;
        int pitchKey;
        std::vector<unsigned char> pcm;
        Mix_Chunk* chunk;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    /// The mixer channel of a voice that is still ours, else -1.
    int ChannelOf(int voice) const;

    int frequency_;
    unsigned short format_;
    int deviceChannels_;
    std::vector<std::unique_ptr<Converted>> converted_;
    std::vector<int> generation_;  ///< per mixer channel: bumps on every Play
};

}  // namespace engine
