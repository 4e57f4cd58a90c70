#pragma once
// The game's sound effects and tunes are small JSON recipes rendered to samples at load time.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// A checked recipe, ready to render: making one is cheap (it parses and measures), rendering is
/// the costly part and may run on any thread.
struct SoundPlan;

/// Renders a sound recipe to mono 16-bit samples. Deterministic: the same recipe always gives
/// the same samples (noise comes from a fixed-seed generator).
///
/// A recipe is an object with any of:
///   "voices": [ voice, ... ]   one-shot notes placed in seconds
///   "tracks": [ track, ... ]   note sequences placed in beats (tunes)
///   "tempo":  beats per minute for tracks that give none (default 120)
///   "length" / "lengthBeats":  fixed output length; without it the output ends with the last note
///   "loop":   true mixes what sounds past the end back into the start, so the clip loops cleanly
///   "gain":   master gain (default 1)
///   "peak":   when given, the result is scaled so that its loudest sample has this level (0..1]
/// The mix is always scaled down rather than clipped when it would exceed full scale.
///
/// A voice: "freq" (Hz or a note name such as "C5", "F#4", "Bb3"; not needed for noise),
///   "start" and "duration" in seconds (the note is held for duration, then released),
///   "wave" (sine, triangle, square, saw, noise; default sine), "gain" (default 1),
///   "attack", "decay", "release" in seconds and "sustain" level (0..1), "slideTo" (Hz or note:
///   the pitch glides there over the held part), "lowpass" and "lowpassTo" (Hz: cutoff, swept),
///   "highpass" (Hz), "partials" ([[ratio, gain], ...] stacks copies of the wave), "seed" (noise).
/// A track: the same sound fields as a voice (without freq, start, duration, slideTo) plus
///   "notes" (text such as "C5 E5:0.5 G5:0.5 -:1 C4+E4+G4:2": note or chord joined by '+',
///   optional ':beats' (default 1), '-' for a rest), "start" in beats, "tempo", "legato"
///   (fraction of each note's beats it is held, default 0.9), "transpose" (semitones),
///   "repeat" (times the sequence is played, default 1).
class SoundSynth {
  public:
    /// Checks a recipe; throws AssetError naming the bad field (for example "voices[2].duration").
    static std::shared_ptr<const SoundPlan> Plan(const nlohmann::json& recipe,
                                                 int sampleRate = 44100);
    /// Reads and checks a recipe file; logs an error naming the file and the field and returns
    /// null when the file is missing, not JSON or a bad recipe.
    static std::shared_ptr<const SoundPlan> PlanFile(const std::filesystem::path& file,
                                                     int sampleRate = 44100);
    /// Samples a plan renders to, known without rendering.
    static std::size_t SampleCount(const SoundPlan& plan);
    static int SampleRate(const SoundPlan& plan);
    /// The samples of a plan. Reads nothing but the plan: safe on any thread.
    static std::vector<std::int16_t> Render(const SoundPlan& plan);
    /// Plan and Render at once; throws AssetError like Plan.
    static std::vector<std::int16_t> Render(const nlohmann::json& recipe, int sampleRate = 44100);
    /// Reads and renders a recipe file; logs an error naming the file and the field and returns
    /// an empty vector when the file is missing, not JSON or a bad recipe.
    static std::vector<std::int16_t> RenderFile(const std::filesystem::path& file,
                                                int sampleRate = 44100);
};

}  // namespace engine
