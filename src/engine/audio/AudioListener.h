#pragma once
// What the player hears of everything: a master volume and a pause for all sources.
namespace engine {

class AudioListener {
  public:
    static float volume() { return volume_; }
    /// 0..1, multiplies every source's volume.
    static void SetVolume(float volume);
    static bool pause() { return pause_; }
    /// Pauses every source (their time stands still) until unpaused.
    static void SetPause(bool pause) { pause_ = pause; }

  private:
    static inline float volume_ = 1.0f;
    static inline bool pause_ = false;
};

}  // namespace engine
