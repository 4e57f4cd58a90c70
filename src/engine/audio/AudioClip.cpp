#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SoundSynth.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
constexpr int kRecipeRate = 44100;

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

/// A WAV file as 16-bit samples at its own rate, mono or stereo.
bool LoadWav(const std::string& file, std::vector<std::int16_t>& out, int& channels, int& rate) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buf, &len)) {
        Debug::LogError("AudioClip: cannot read " + file + ": " + SDL_GetError());
        return false;
    }
    channels = std::min<int>(wav.channels, 2);
    rate = wav.freq;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), wav.freq) < 0) {
        Debug::LogError("AudioClip: unsupported sample format in " + file);
        SDL_FreeWAV(buf);
        return false;
    }
    std::vector<Uint8> work(static_cast<size_t>(len) *
                            static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::copy(buf, buf + len, work.begin());
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Debug::LogError("AudioClip: cannot convert " + file);
        return false;
    }
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
    out.resize(static_cast<size_t>(bytes) / sizeof(std::int16_t));
    std::copy(work.begin(), work.begin() + static_cast<long>(out.size() * sizeof(std::int16_t)),
              reinterpret_cast<Uint8*>(out.data()));
    return true;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels,
                     int frequency)
    : name_(std::move(name)),
      data_(std::move(samples)),
      channels_(channels == 2 ? 2 : 1),
      frequency_(frequency > 0 ? frequency : kRecipeRate),
      id_(NextId()) {}

AudioClip::~AudioClip() {
    if (AudioSystem* s = AudioSystem::Instance()) s->ForgetClip(id_);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int frequency) {
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (Resources::Exists(resourcePath, ".json")) {
        // A bad recipe costs the sound, never the game.
        try {
            auto samples =
                SoundSynth::RenderFile(Resources::PathOf(resourcePath, ".json"), kRecipeRate);
            if (!samples.empty()) clip = Create(resourcePath, std::move(samples), 1, kRecipeRate);
        } catch (const std::exception& e) {
            Debug::LogError("AudioClip: cannot make '" + resourcePath + "': " + e.what());
        }
    } else if (Resources::Exists(resourcePath, ".wav")) {
        std::vector<std::int16_t> samples;
        int channels = 1, rate = kRecipeRate;
        if (LoadWav(Resources::PathOf(resourcePath, ".wav").string(), samples, channels, rate))
            clip = Create(resourcePath, std::move(samples), channels, rate);
    } else {
        Debug::LogError("AudioClip: no sound named '" + resourcePath + "' (looked for " +
                        Resources::PathOf(resourcePath, ".json").string() + ")");
    }
    // Failures are cached too, so a missing sound is reported once.
    cache[resourcePath] = clip;
    return clip;
}

void AudioClip::ClearCache() {
    Cache().clear();
}

int AudioClip::samples() const {
    return static_cast<int>(data_.size()) / channels_;
}

float AudioClip::length() const {
    return static_cast<float>(samples()) / static_cast<float>(frequency_);
}

}  // namespace engine
