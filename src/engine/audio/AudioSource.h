#pragma once
// Plays clips from an object: one main clip (Play/Stop/Pause, optionally looping: music) and any
// number of fire-and-forget one-shots (effects). Playback follows real time, not the game's time
// scale. isPlaying and time behave the same with or without an audio device.
#include <memory>

#include "engine/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
  public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Changing the clip stops the current one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Playback speed and pitch together (1 = as recorded).
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    /// Plays the clip from the start. Ignored while the source is not active and enabled.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once on top of whatever plays; isPlaying does not include one-shots.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    /// The main clip is playing (not paused, not finished).
    bool isPlaying() const { return playing_ && !paused_; }
    /// Seconds into the main clip.
    float time() const { return static_cast<float>(time_); }

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;

  private:
    friend class AudioSystem;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;

    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    int voice_ = 0;
    float appliedVolume_ = -1;
    float startedPitch_ = 1;
    bool startedLoop_ = false;
    bool awaitingSamples_ =
        false;  ///< playing, its voice to start once the clip's samples are made
};

}  // namespace engine
