#pragma once
// Keeps the playback state of every source (what plays, how far it is) on the frame's real time
// and drives a backend: SDL2_mixer when a device can be opened in a windowed run, else silence.
// A missing or failing device never blocks or stops the game.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;
class AudioClip;

class AudioSystem : public EngineSystem {
  public:
    /// With `useDevice`, tries to open the audio device, falling back to silence.
    explicit AudioSystem(bool useDevice);
    ~AudioSystem() override;

    /// The engine's audio system, added when missing: with a device in windowed runs only.
    static AudioSystem& Ensure();
    static AudioSystem* Instance() { return instance_; }

    /// Switches backend (stops everything that plays).
    void Reopen(bool useDevice);
    /// Switches to this backend (tests).
    void Reopen(std::unique_ptr<AudioBackend> backend);
    bool audible() const { return backend_->audible(); }

    /// Advances every playing source by the frame's real time.
    void EndFrame() override;
    void Shutdown() override;

    // Engine-internal, for AudioSource and AudioClip.
    void Start(AudioSource* source);
    void Stop(AudioSource* source);
    void SetPaused(AudioSource* source, bool paused);
    void PlayOneShot(AudioSource* owner, const std::shared_ptr<AudioClip>& clip, float volume);
    void StopOneShots(AudioSource* owner);
    void ForgetClip(std::uint64_t clipId);

  private:
    struct OneShot {
        AudioSource* owner;
        std::shared_ptr<AudioClip> clip;
        int voice;
        double remaining;
        float volume;
        float applied;
        bool awaiting = false;  ///< its voice to start once the clip's samples are made
    };
    /// A one-shot whose samples come later than this after it was played is not heard.
    static constexpr double kLatestStart = 0.15;
    /// One-shots heard at once that the list holds without growing: a whole board popping.
    static constexpr std::size_t kOneShotRoom = 512;
    static float Effective(const AudioSource* s, float volume);
    /// The backend may read the clip's samples now; otherwise the clip moves up the worker's
    /// queue and the voice starts later.
    bool CanStart(const AudioClip& clip) const;
    void StartAwaited();
    void StopAll();

    static inline AudioSystem* instance_ = nullptr;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> playing_;
    std::vector<OneShot> oneShots_;
    bool listenerPaused_ = false;
};

}  // namespace engine
