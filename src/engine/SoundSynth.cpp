/*
 * Turns JSON sound recipes into mono samples in two stages. The parsers first check a recipe and
 * fill a Score with sounds and notes placed in seconds; MakePlan adds the output length and mix
 * settings to form a SoundPlan. RenderPlan then runs RenderNote for each note, which adds into one
 * shared mix of doubles, and finally applies gain, scaling and conversion to 16 bits. A bad field
 * is reported inside as a RecipeError, which Plan turns into an AssetError and PlanFile into a log
 * line. Rendering only reads the plan, and oscillator, filter and noise state are local to each
 * note.
 */
#include "engine/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// Longer than any clip or tune of the game; guards against a typo allocating gigabytes.
constexpr double kMaxSeconds = 120.0;

// Thrown by the parsers with the path of the bad field. It has no std::exception base, so a caller
// of MakePlan has to catch this type by name.
struct RecipeError {
    std::string field;
    std::string what;
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Timbre and envelope shared by the notes that point to it. Times are in seconds and cutoffs in
// Hz; a cutoff of 0 means that the filter, or its sweep, is off. The single default partial {1, 1}
// is the plain wave at the note's own pitch.
struct Sound {
    Wave wave = Wave::Sine;
    double gain = 1.0;
    double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.05;
    double lowpass = 0.0, lowpassTo = 0.0, highpass = 0.0;
    std::vector<std::pair<double, double>> partials{{1.0, 1.0}};
    std::uint32_t seed = 1;
};

// One pitch to render. It does not own its sound: the pointer refers to an entry in Score::sounds,
// so the score must outlive the note.
struct Note {
    const Sound* sound = nullptr;
    double freq = 0.0, freqTo = 0.0;
    double start = 0.0, duration = 0.0;
};

double Number(const json& v, const std::string& field, double lo, double hi) {
    if (!v.is_number()) throw RecipeError{field, "expected a number"};
    const double x = v.get<double>();
    // NaN compares false with both bounds, so the range tests alone would let it through; hence
    // the isfinite test.
    if (!std::isfinite(x) || x < lo || x > hi) {
        std::ostringstream s;
        s << "expected a number from " << lo << " to " << hi;
        throw RecipeError{field, s.str()};
    }
    return x;
}

// Tests the value rather than the JSON type: 2.0 is accepted as 2, while 2.5 is refused. The
// bounds are checked first, so the cast cannot overflow.
int Integer(const json& v, const std::string& field, int lo, int hi) {
    const double x = Number(v, field, lo, hi);
    if (x != std::floor(x)) throw RecipeError{field, "expected a whole number"};
    return static_cast<int>(x);
}

// "A4" = 440 Hz; sharps with '#', flats with 'b'; octaves -1 to 9.
std::optional<double> NoteFrequency(const std::string& name, int transpose = 0) {
    // Semitones above C, indexed from A. Octave numbers change at C, which is why A and B hold the
    // highest values although they come first here.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    const std::string octaveText = name.substr(i);
    int octave = 0;
    if (octaveText == "-1") {
        octave = -1;
    } else if (octaveText.size() == 1 && std::isdigit(static_cast<unsigned char>(octaveText[0]))) {
        octave = octaveText[0] - '0';
    } else {
        return std::nullopt;
    }
    // MIDI numbering puts C-1 at 0 and A4 at 69. "C5" gives 12 * 6 + 0 = 72, three semitones above
    // A4, so 440 * 2^(3/12) = about 523.25 Hz. "Cb4" gives 59, the same as "B3", because a
    // semitone of -1 simply carries into the octave below.
    const int midi = 12 * (octave + 1) + semitone + transpose;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Accepts a note name or a plain number. The 1 to 20000 Hz range applies to numbers only; either
// way the result is above zero, which the slide in RenderNote needs because it divides by the
// starting frequency.
double Frequency(const json& v, const std::string& field) {
    if (v.is_string()) {
        if (auto f = NoteFrequency(v.get<std::string>())) return *f;
        throw RecipeError{field, "unknown note name '" + v.get<std::string>() + "'"};
    }
    return Number(v, field, 1.0, 20000.0);
}

Wave ParseWave(const json& v, const std::string& field) {
    static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                          {"triangle", Wave::Triangle},
                                                          {"square", Wave::Square},
                                                          {"saw", Wave::Saw},
                                                          {"noise", Wave::Noise}};
    if (v.is_string()) {
        for (const auto& [name, wave] : kWaves) {
            if (v.get<std::string>() == name) return wave;
        }
    }
    throw RecipeError{field, "expected one of sine, triangle, square, saw, noise"};
}

// Refuses unknown keys so that a misspelt optional field is reported instead of silently taking
// its default. It also proves that obj is an object, which the later contains and [] lookups rely
// on.
void CheckKeys(const json& obj, const std::string& where, const std::set<std::string>& allowed) {
    if (!obj.is_object()) throw RecipeError{where, "expected an object"};
    for (const auto& item : obj.items()) {
        if (!allowed.count(item.key())) {
            throw RecipeError{where.empty() ? item.key() : where + "." + item.key(),
                              "unknown field"};
        }
    }
}

std::string Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

// Fields common to voices and tracks. A field newly read in ParseSound must be added here too, or
// CheckKeys rejects recipes that use it.
const std::set<std::string> kSoundKeys = {"wave",     "gain",     "attack",  "decay",
                                          "sustain",  "release",  "lowpass", "lowpassTo",
                                          "highpass", "partials", "seed"};

// Starts from the defaults in Sound and overwrites only what the recipe gives. Each lookup is
// guarded by contains, because [] on a const json object must not be used with a missing key. Keys
// are expected to have been checked by the caller.
Sound ParseSound(const json& obj, const std::string& where, std::uint32_t defaultSeed) {
    Sound s;
    s.seed = defaultSeed;
    auto field = [&](const char* key) { return Join(where, key); };
    if (obj.contains("wave")) s.wave = ParseWave(obj["wave"], field("wave"));
    if (obj.contains("gain")) s.gain = Number(obj["gain"], field("gain"), 0.0, 4.0);
    if (obj.contains("attack")) s.attack = Number(obj["attack"], field("attack"), 0.0, 30.0);
    if (obj.contains("decay")) s.decay = Number(obj["decay"], field("decay"), 0.0, 30.0);
    if (obj.contains("sustain")) s.sustain = Number(obj["sustain"], field("sustain"), 0.0, 1.0);
    if (obj.contains("release")) s.release = Number(obj["release"], field("release"), 0.0, 30.0);
    if (obj.contains("lowpass")) {
        s.lowpass = Number(obj["lowpass"], field("lowpass"), 20.0, 20000.0);
    }
    if (obj.contains("lowpassTo")) {
        if (!obj.contains("lowpass")) throw RecipeError{field("lowpassTo"), "needs \"lowpass\""};
        s.lowpassTo = Number(obj["lowpassTo"], field("lowpassTo"), 20.0, 20000.0);
    }
    if (obj.contains("highpass")) {
        s.highpass = Number(obj["highpass"], field("highpass"), 20.0, 20000.0);
    }
    if (obj.contains("seed")) {
        // The lower bound of 1 matters: the xorshift generator in RenderNote would stay at zero
        // forever if it were seeded with zero.
        s.seed = static_cast<std::uint32_t>(Number(obj["seed"], field("seed"), 1.0, 4294967295.0));
    }
    if (obj.contains("partials")) {
        const json& list = obj["partials"];
        const std::string f = field("partials");
        if (!list.is_array() || list.empty()) {
            throw RecipeError{f, "expected a list of [ratio, gain]"};
        }
        // A given list replaces the default partial, so the fundamental sounds only if the recipe
        // lists a ratio of 1 itself.
        s.partials.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string fi = f + "[" + std::to_string(i) + "]";
            if (!list[i].is_array() || list[i].size() != 2) {
                throw RecipeError{fi, "expected [ratio, gain]"};
            }
            s.partials.emplace_back(Number(list[i][0], fi, 0.01, 64.0),
                                    Number(list[i][1], fi, 0.0, 4.0));
        }
    }
    return s;
}

struct Score {
    // Held by pointer so that each Sound keeps its address while the vector grows; the notes
    // already stored point to them.
    std::vector<std::unique_ptr<Sound>> sounds;
    std::vector<Note> notes;
    double sequenceEnd = 0.0;  // seconds; a trailing rest in a track still counts
};

void ParseVoices(const json& list, Score& score) {
    if (!list.is_array()) throw RecipeError{"voices", "expected a list"};
    std::set<std::string> keys = kSoundKeys;
    keys.insert({"freq", "start", "duration", "slideTo"});
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "voices[" + std::to_string(i) + "]";
        const json& v = list[i];
        CheckKeys(v, where, keys);
        // The default seed is the voice's index plus one, so two noise voices without a seed do
        // not produce the same noise. Tracks start at 1000 for the same reason.
        score.sounds.push_back(
            std::make_unique<Sound>(ParseSound(v, where, static_cast<std::uint32_t>(i + 1))));
        Note n;
        n.sound = score.sounds.back().get();
        if (v.contains("freq")) {
            n.freq = Frequency(v["freq"], where + ".freq");
        } else if (n.sound->wave != Wave::Noise) {
            throw RecipeError{where + ".freq", "missing (only noise needs no frequency)"};
        }
        // Without slideTo both ends are equal, which RenderNote takes as a steady pitch.
        n.freqTo = v.contains("slideTo") ? Frequency(v["slideTo"], where + ".slideTo") : n.freq;
        n.start =
            v.contains("start") ? Number(v["start"], where + ".start", 0.0, kMaxSeconds) : 0.0;
        if (!v.contains("duration")) throw RecipeError{where + ".duration", "missing"};
        // The minimum is above zero because RenderNote divides by the duration when the pitch
        // slides.
        n.duration = Number(v["duration"], where + ".duration", 0.0005, kMaxSeconds);
        score.notes.push_back(n);
    }
}

std::optional<double> ParseBeats(const std::string& text) {
    double beats = 0.0;
    std::istringstream in(text);
    in >> beats;
    // Requiring end of input rejects trailing characters such as "1x", which the stream would
    // otherwise read as 1. Writing the test as !(beats > 0.0) also turns away NaN.
    if (!in || !in.eof() || !(beats > 0.0) || beats > 64.0) return std::nullopt;
    return beats;
}

// Tokens like "C5", "E5:0.5", "C4+E4+G4:2", "-:1".
void ParseSequence(const std::string& text, const std::string& field, const Sound* sound,
                   double startBeat, double beatSeconds, double legato, int transpose, int repeat,
                   Score& score) {
    // Each step is a list of frequencies with a length in beats. The text is parsed once into
    // steps and then replayed for each repeat; an empty list is a rest.
    std::vector<std::pair<std::vector<double>, double>> steps;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        std::string pitches = token;
        double beats = 1.0;
        if (auto colon = token.find(':'); colon != std::string::npos) {
            pitches = token.substr(0, colon);
            const auto parsed = ParseBeats(token.substr(colon + 1));
            if (!parsed) throw RecipeError{field, "bad beat count in '" + token + "'"};
            beats = *parsed;
        }
        std::vector<double> freqs;
        if (pitches != "-") {
            std::size_t from = 0;
            // The <= is deliberate: after a trailing '+', from equals the size and one more, empty
            // name is looked up, so "C4+" is an error rather than a plain C4. An empty pitch part
            // as in ":2" fails the same way.
            while (from <= pitches.size()) {
                const std::size_t plus = std::min(pitches.find('+', from), pitches.size());
                const auto f = NoteFrequency(pitches.substr(from, plus - from), transpose);
                if (!f) throw RecipeError{field, "unknown note in '" + token + "'"};
                freqs.push_back(*f);
                from = plus + 1;
            }
        }
        steps.emplace_back(std::move(freqs), beats);
    }
    if (steps.empty()) throw RecipeError{field, "no notes"};
    double beat = startBeat;
    for (int r = 0; r < repeat; ++r) {
        for (const auto& [freqs, beats] : steps) {
            for (double f : freqs) {
                // Legato shortens only the held time, not the step. At 120 beats per minute a
                // one-beat note with legato 0.9 is held for 0.45 s, and the next step still begins
                // after 0.5 s.
                score.notes.push_back(
                    Note{sound, f, f, beat * beatSeconds, beats * legato * beatSeconds});
            }
            beat += beats;
        }
    }
    // Tracks run side by side from their own starts, so the latest end counts. For "C4 -:1" at 120
    // beats per minute from beat 0 this is 1.0 s, though the note itself has faded by 0.5 s with
    // the default release.
    score.sequenceEnd = std::max(score.sequenceEnd, beat * beatSeconds);
}

void ParseTracks(const json& list, double defaultTempo, Score& score) {
    if (!list.is_array()) throw RecipeError{"tracks", "expected a list"};
    std::set<std::string> keys = kSoundKeys;
    keys.insert({"notes", "start", "tempo", "legato", "transpose", "repeat"});
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "tracks[" + std::to_string(i) + "]";
        const json& t = list[i];
        CheckKeys(t, where, keys);
        // The sound is stored before the notes are parsed, since ParseSequence puts its address
        // into each note.
        score.sounds.push_back(
            std::make_unique<Sound>(ParseSound(t, where, static_cast<std::uint32_t>(1000 + i))));
        const double tempo =
            t.contains("tempo") ? Number(t["tempo"], where + ".tempo", 20.0, 400.0) : defaultTempo;
        const double start =
            t.contains("start") ? Number(t["start"], where + ".start", 0.0, 512.0) : 0.0;
        const double legato =
            t.contains("legato") ? Number(t["legato"], where + ".legato", 0.05, 1.0) : 0.9;
        const int transpose =
            t.contains("transpose") ? Integer(t["transpose"], where + ".transpose", -48, 48) : 0;
        const int repeat =
            t.contains("repeat") ? Integer(t["repeat"], where + ".repeat", 1, 64) : 1;
        if (!t.contains("notes") || !t["notes"].is_string()) {
            throw RecipeError{where + ".notes", "expected a text of notes"};
        }
        ParseSequence(t["notes"].get<std::string>(), where + ".notes", score.sounds.back().get(),
                      start, 60.0 / tempo, legato, transpose, repeat, score);
    }
}

// Level of the envelope while the note is held, t seconds after its start.
double HeldLevel(const Sound& s, double t) {
    // An attack or decay of 0 makes its comparison false, so that stage is skipped and the
    // division by zero is never reached.
    if (t < s.attack) return t / s.attack;
    t -= s.attack;
    if (t < s.decay) {
        const double x = 1.0 - t / s.decay;
        // The squared curve falls quickly at first and then eases into the sustain level. With
        // sustain 0.5, halfway through the decay x is 0.5 and the level is 0.5 + 0.5 * 0.25 =
        // 0.625.
        return s.sustain + (1.0 - s.sustain) * x * x;
    }
    return s.sustain;
}

// Correction that rounds off a jump in a waveform over one sample on each side, which reduces
// aliasing. t is the phase in 0..1 and dt the phase step per sample. It is -1 just after the wrap,
// rises towards 1 just before it, and is 0 further than dt away. RenderNote keeps dt below 0.5, so
// the two zones do not overlap.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double phase, double dt) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Wave::Triangle:
            return 4.0 * std::abs(phase - 0.5) - 1.0;
        case Wave::Square:
            // A square jumps twice per cycle: up at phase 0 and down at 0.5. The second correction
            // is therefore shifted by half a cycle and has the opposite sign.
            return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                   PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
        case Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        // Noise has no phase; RenderNote generates it directly and does not call this function for
        // it.
        case Wave::Noise:
            return 0.0;
    }
    return 0.0;
}

// Two-pole low-pass (Butterworth); coefficients are refreshed when the cutoff sweeps.
struct LowPass {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Set(double cutoff, double sampleRate) {
        // Keeps the cutoff below half the sample rate, where the filter design breaks down. At
        // 44100 Hz the limit is 19845 Hz, so a recipe value of 20000 is lowered. Set leaves the
        // stored samples alone, so it can be called in the middle of a note.
        cutoff = std::min(cutoff, sampleRate * 0.45);
        const double w = 2.0 * std::numbers::pi * cutoff / sampleRate;
        const double alpha = std::sin(w) / std::numbers::sqrt2;  // Q = 1/sqrt(2)
        const double cosw = std::cos(w);
        const double a0 = 1.0 + alpha;
        b0 = (1.0 - cosw) / 2.0 / a0;
        b1 = (1.0 - cosw) / a0;
        b2 = b0;
        a1 = -2.0 * cosw / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double Process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Adds one note to the mix, sample by sample: source, low-pass, high-pass, then envelope and gain.
// It adds rather than assigns, because notes overlap and, in a loop, a note can overlap its own
// tail.
void RenderNote(const Note& n, int sampleRate, bool loop, std::vector<double>& mix) {
    const Sound& s = *n.sound;
    const double sr = sampleRate;
    const auto first = static_cast<long>(std::lround(n.start * sr));
    const auto count = static_cast<long>(std::ceil((n.duration + s.release) * sr));
    const auto total = static_cast<long>(mix.size());
    if (total == 0) return;
    // The release fades from the level actually reached when the note ends. A note shorter than
    // its attack thus fades from partway up instead of jumping to the sustain level.
    const double releaseFrom = HeldLevel(s, n.duration);

    std::vector<double> phases(s.partials.size(), 0.0);
    std::uint32_t noise = s.seed;
    LowPass lp;
    if (s.lowpass > 0) lp.Set(s.lowpass, sr);
    const double hpCoef =
        s.highpass > 0 ? std::exp(-2.0 * std::numbers::pi * s.highpass / sr) : 0.0;
    double hpIn = 0.0, hpOut = 0.0;
    const double length = n.duration + s.release;

    for (long i = 0; i < count; ++i) {
        long at = first + i;
        // Past the end the tail is either cut or wrapped to the start. In a loop of 1000 samples,
        // position 1150 lands on 150. The remainder, not one subtraction, is needed since a note
        // may last longer than several rounds of the loop.
        if (at >= total) {
            if (!loop) break;
            at %= total;
        }
        const double t = i / sr;
        double env;
        if (t < n.duration) {
            env = HeldLevel(s, t);
        } else if (s.release > 0) {
            const double x = 1.0 - (t - n.duration) / s.release;
            env = releaseFrom * x * x;
        } else {
            env = 0.0;
        }

        double value = 0.0;
        // Xorshift steps on a nonzero 32-bit state, scaled to about -1..1. Partials and pitch have
        // no effect on noise. Changing the shifts or the scaling would change how existing recipes
        // sound.
        if (s.wave == Wave::Noise) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            value = noise / 2147483647.5 - 1.0;
        } else {
            double freq = n.freq;
            if (n.freqTo != n.freq) {
                // Glides by ratio, so equal times cover equal musical intervals: from 220 to 880
                // Hz the midpoint is 440. The glide ends with the held part, and the min keeps the
                // final pitch through the release.
                freq *= std::pow(n.freqTo / n.freq, std::min(t / n.duration, 1.0));
            }
            for (std::size_t p = 0; p < s.partials.size(); ++p) {
                const double dt = freq * s.partials[p].first / sr;
                // dt of 0.5 is half the sample rate, beyond which a partial would alias to a wrong
                // pitch. At 44100 Hz a partial of ratio 8 on a 3000 Hz note is dropped.
                if (dt >= 0.5) continue;  // above the audible band at this rate
                value += s.partials[p].second * Oscillator(s.wave, phases[p], dt);
                // The phase is accumulated rather than computed from t, so a sliding pitch changes
                // speed without a jump in the waveform.
                phases[p] += dt;
                phases[p] -= std::floor(phases[p]);
            }
        }
        if (s.lowpass > 0) {
            // Recomputing coefficients needs sine, cosine and pow, so the sweep moves only every
            // 32 samples. Unlike the pitch slide it runs over the whole note including the
            // release, also by ratio: from 8000 to 500 Hz it passes 2000 halfway.
            if (s.lowpassTo > 0 && i % 32 == 0) {
                lp.Set(s.lowpass * std::pow(s.lowpassTo / s.lowpass, std::min(t / length, 1.0)),
                       sr);
            }
            value = lp.Process(value);
        }
        if (s.highpass > 0) {
            // One-pole high-pass: the input minus its slow part.
            hpOut = hpCoef * (hpOut + value - hpIn);
            hpIn = value;
            value = hpOut;
        }
        mix[static_cast<std::size_t>(at)] += value * env * s.gain;
    }
}

}  // namespace

// A checked recipe: its notes, length and mix settings.
struct SoundPlan {
    Score score;
    int sampleRate = 44100;
    std::size_t samples = 0;
    bool loop = false;
    double gain = 1.0;
    double peak = 0.0;  ///< 0: no normalisation
};

namespace {

// Builds and measures a plan without rendering it. Anything wrong leaves as a RecipeError, so a
// returned plan has at least one note and is no longer than kMaxSeconds.
std::shared_ptr<const SoundPlan> MakePlan(const json& recipe, int sampleRate) {
    if (sampleRate < 1000 || sampleRate > 192000) {
        throw RecipeError{"sampleRate", "expected 1000 to 192000"};
    }
    CheckKeys(recipe, "",
              {"voices", "tracks", "tempo", "length", "lengthBeats", "loop", "gain", "peak"});
    if (!recipe.contains("voices") && !recipe.contains("tracks")) {
        throw RecipeError{"voices", "a recipe needs \"voices\" or \"tracks\""};
    }
    auto plan = std::make_shared<SoundPlan>();
    plan->sampleRate = sampleRate;
    const double tempo =
        recipe.contains("tempo") ? Number(recipe["tempo"], "tempo", 20.0, 400.0) : 120.0;
    Score& score = plan->score;
    if (recipe.contains("voices")) ParseVoices(recipe["voices"], score);
    if (recipe.contains("tracks")) ParseTracks(recipe["tracks"], tempo, score);
    if (score.notes.empty()) throw RecipeError{"voices", "no notes to play"};

    double seconds = 0.0;
    if (recipe.contains("length")) {
        seconds = Number(recipe["length"], "length", 0.001, kMaxSeconds);
    } else if (recipe.contains("lengthBeats")) {
        // Uses the recipe's own tempo, even when a track sets a different one. At 120 beats per
        // minute, 8 beats are 4 seconds.
        seconds = Number(recipe["lengthBeats"], "lengthBeats", 0.01, 1024.0) * 60.0 / tempo;
    } else {
        seconds = score.sequenceEnd;
        // Tracks contribute sequenceEnd, including final rests, and each note its full release.
        // The longest wins, so no tail is cut when the recipe gives no length.
        for (const Note& n : score.notes) {
            seconds = std::max(seconds, n.start + n.duration + n.sound->release);
        }
    }
    // Needed for the last two cases: a length in seconds was already limited, but beats and note
    // ends can go past the limit.
    if (seconds > kMaxSeconds) throw RecipeError{"length", "longer than 120 seconds"};
    if (recipe.contains("loop")) {
        if (!recipe["loop"].is_boolean()) throw RecipeError{"loop", "expected true or false"};
        plan->loop = recipe["loop"].get<bool>();
    }
    plan->gain = recipe.contains("gain") ? Number(recipe["gain"], "gain", 0.0, 4.0) : 1.0;
    if (recipe.contains("peak")) plan->peak = Number(recipe["peak"], "peak", 0.001, 1.0);
    // Rounds up, so that any positive length gives at least one sample.
    plan->samples = static_cast<std::size_t>(std::ceil(seconds * sampleRate));
    return plan;
}

std::vector<std::int16_t> RenderPlan(const SoundPlan& plan) {
    std::vector<double> mix(plan.samples, 0.0);
    for (const Note& n : plan.score.notes) {
        RenderNote(n, plan.sampleRate, plan.loop, mix);
    }

    double peak = 0.0;
    for (double& v : mix) {
        v *= plan.gain;
        peak = std::max(peak, std::abs(v));
    }
    double scale = 1.0;
    // A requested peak scales up or down to that level; a silent mix keeps scale 1 to avoid
    // dividing by zero. Without one, only a mix above full scale is changed: a peak of 2.0 gives a
    // scale of 0.5.
    if (plan.peak > 0.0) {
        if (peak > 0.0) scale = plan.peak / peak;
    } else if (peak > 1.0) {
        scale = 1.0 / peak;
    }
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double v = std::clamp(mix[i] * scale, -1.0, 1.0);
        // Multiplying by 32767 maps -1 and 1 to -32767 and 32767, so both fit in 16 bits. The
        // clamp catches rounding that ends slightly above 1.
        out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
    return out;
}

}  // namespace

std::shared_ptr<const SoundPlan> SoundSynth::Plan(const json& recipe, int sampleRate) {
    try {
        return MakePlan(recipe, sampleRate);
    } catch (const RecipeError& e) {
        throw AssetError("sound recipe", e.field, e.what);
    }
}

std::shared_ptr<const SoundPlan> SoundSynth::PlanFile(const std::filesystem::path& file,
                                                      int sampleRate) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Cannot read sound recipe " + file.string());
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which has to be
    // tested before the recipe is used.
    const json recipe = json::parse(in, nullptr, false);
    if (recipe.is_discarded()) {
        Debug::LogError(file.string() + ": not valid JSON");
        return nullptr;
    }
    try {
        return MakePlan(recipe, sampleRate);
    } catch (const RecipeError& e) {
        // Builds an AssetError only for its message, so the log wording matches what Plan throws,
        // with the file name in place of the general label.
        Debug::LogError(AssetError(file.string(), e.field, e.what).what());
        return nullptr;
    }
}

std::size_t SoundSynth::SampleCount(const SoundPlan& plan) {
    return plan.samples;
}

int SoundSynth::SampleRate(const SoundPlan& plan) {
    return plan.sampleRate;
}

std::vector<std::int16_t> SoundSynth::Render(const SoundPlan& plan) {
    return RenderPlan(plan);
}

std::vector<std::int16_t> SoundSynth::Render(const json& recipe, int sampleRate) {
    return RenderPlan(*Plan(recipe, sampleRate));
}

std::vector<std::int16_t> SoundSynth::RenderFile(const std::filesystem::path& file,
                                                 int sampleRate) {
    auto plan = PlanFile(file, sampleRate);
    return plan ? RenderPlan(*plan) : std::vector<std::int16_t>{};
}

}  // namespace engine
