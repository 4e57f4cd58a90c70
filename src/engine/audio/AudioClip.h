#pragma once
// A sound in memory: 16-bit samples, mono or stereo (interleaved), at a sample rate. Clips are
// made from the game's sound recipes (assets/Sounds/<name>.json) or from WAV files, and shared: a
// clip lives while a source or the cache holds it.
//
// A recipe is read and checked when the clip loads, so its length is known at once; its samples
// are synthesised on a worker thread, in the order clips were loaded, and the frame never waits
// for them unless something reads them (data()) before they are made: then the calling thread
// makes them itself, or waits for the worker to finish the one it has begun. The audio system
// does not read early: a sound played before its samples are made starts when they are.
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
    /// Sample frames (one sample per channel each); known before the samples are made.
    int samples() const;
    /// Seconds; known before the samples are made.
    float length() const;
    /// The samples (made now if the worker has not made them yet).
    const std::vector<std::int16_t>& data() const;
    /// True once the samples are made.
    bool ready() const;
    /// Moves the clip to the front of the worker's queue (its samples are wanted soon).
    void Prioritize() const;
    /// Waits until every clip loaded so far has its samples (tests, measurements).
    static void WaitForAll();
    /// While held, the workers begin no recipe (tests: a clip stays unmade until read or let go).
    static void HoldSynthesis(bool hold);
    /// Identifies the clip to audio backends that keep converted copies of it.
    std::uint64_t id() const { return id_; }

    struct Synthesis;

  private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);
    /// Samples still to come from `job`, `frames` of them.
    AudioClip(std::string name, std::shared_ptr<Synthesis> job, int frames, int frequency);
    void TakeSamples() const;

    std::string name_;
    mutable std::vector<std::int16_t> data_;
    mutable std::shared_ptr<Synthesis> job_;
    int frames_ = 0;
    int channels_;
    int frequency_;
    std::uint64_t id_;
};

}  // namespace engine
