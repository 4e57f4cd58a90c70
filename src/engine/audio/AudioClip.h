#pragma once
// A sound in memory: 16-bit samples, mono or stereo (interleaved), at a sample rate. Clips are
// made from the game's sound recipes (assets/Sounds/<name>.json, synthesised when loaded) or
// from WAV files, and shared: a clip lives while a source or the cache holds it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    /// "Sounds/click": the recipe Sounds/click.json, else the file Sounds/click.wav. Cached by
    /// path. Null (with an error in the log) when neither exists or the file is bad.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    /// A clip from samples already in memory; `channels` is 1 or 2.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int frequency);
    /// Drops the cache (clips still held elsewhere stay alive).
    static void ClearCache();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// Sample frames (one sample per channel each).
    int samples() const;
    /// Seconds.
    float length() const;
    const std::vector<std::int16_t>& data() const { return data_; }
    /// Identifies the clip to audio backends that keep converted copies of it.
    std::uint64_t id() const { return id_; }

  private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);

    std::string name_;
    std::vector<std::int16_t> data_;
    int channels_;
    int frequency_;
    std::uint64_t id_;
};

}  // namespace engine
