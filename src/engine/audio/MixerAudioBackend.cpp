/*
 * Turns clips into mixer chunks and hands out voice numbers by which callers steer what is
 * playing. Play gets the converted samples from ChunkFor, takes a channel and packs its index with
 * that channel's play count into the voice. Volume, pause, resume and stop go through ChannelOf,
 * which rejects a voice once its channel has been given to a later sound. Converted samples stay
 * cached per clip and pitch until ForgetClip or the destructor frees them. A voice of 0 means
 * nothing was started.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
// Mix_PlayChannel with -1 passes over reserved channels, so a burst of effects cannot use up the
// ones loops look for first.
constexpr int kLoopChannels = 2;

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Debug::Log(std::string("No audio device (") + SDL_GetError() + "): sounds are silent");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        Debug::Log(std::string("Cannot open the audio device (") + Mix_GetError() +
                   "): sounds are silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may run with other settings than those asked for, and conversions must target
    // what it really uses.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kLoopChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, unsigned short format, int channels)
    : frequency_(frequency),
      format_(format),
      deviceChannels_(channels),
      generation_(kChannels, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels stop before their chunks go, and the chunks are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    for (auto& c : converted_)
        Mix_FreeChunk(c->chunk);
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
    // Pitch is rounded to hundredths, so 1.001 and 1.0 share one chunk. A pitch of 1.5 gives key
    // 150, and a 22050 Hz clip is then declared as 33075 Hz.
    const int key = static_cast<int>(std::lround(pitch * 100.0f));
    for (auto& c : converted_)
        if (c->clip == clip.id() && c->pitchKey == key) return c->chunk;
    if (clip.data().empty()) return nullptr;
    // Playing faster is resampling from a higher source rate.
    const int sourceRate =
        std::max(1, static_cast<int>(std::lround(clip.frequency() * key / 100.0)));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), sourceRate,
                          format_, static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
        Debug::LogWarning("Audio: cannot convert '" + clip.name() + "': " + SDL_GetError());
        return nullptr;
    }
    auto conv = std::make_unique<Converted>();
    conv->clip = clip.id();
    conv->pitchKey = key;
    const size_t bytes = clip.data().size() * sizeof(std::int16_t);
    // SDL converts in place, so the buffer needs room for len_mult times the input, not just for
    // the result.
    conv->pcm.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::copy_n(reinterpret_cast<const unsigned char*>(clip.data().data()), bytes,
                conv->pcm.begin());
    cvt.buf = conv->pcm.data();
    cvt.len = static_cast<int>(bytes);
    size_t outBytes = bytes;
    if (cvt.needed) {
        if (SDL_ConvertAudio(&cvt) < 0) return nullptr;
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    conv->pcm.resize(outBytes);
    // The chunk points into pcm without copying it, so pcm must not be resized or freed while the
    // chunk lives.
    conv->chunk = Mix_QuickLoad_RAW(conv->pcm.data(), static_cast<Uint32>(outBytes));
    if (!conv->chunk) return nullptr;
    converted_.push_back(std::move(conv));
    return converted_.back()->chunk;
}

int MixerAudioBackend::Play(const AudioClip& clip, float pitch, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return 0;
    int target = -1;
    if (loop) {
        // With both loop channels busy, target stays -1 and the loop takes a free effect channel
        // instead.
        for (int i = 0; i < kLoopChannels && target < 0; ++i)
            if (!Mix_Playing(i)) target = i;
    }
    const int ch = Mix_PlayChannel(target, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;
    Mix_Volume(ch, MixVolume(volume));
    // Keeping 23 bits of the count makes the voice a positive int. The first play on channel 3
    // gives 1 * 256 + 3 + 1 = 260, which ChannelOf splits back into count 1 and channel 3.
    const int gen = ++generation_[static_cast<size_t>(ch)] & 0x7FFFFF;
    return gen * 256 + ch + 1;
}

// A voice whose sound ended by itself still maps to its channel until the next Play there, which
// sets the volume anew.
int MixerAudioBackend::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    const int ch = (voice & 0xFF) - 1;
    if (ch < 0 || ch >= kChannels) return -1;
    const int gen = voice >> 8;
    return (generation_[static_cast<size_t>(ch)] & 0x7FFFFF) == gen ? ch : -1;
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void MixerAudioBackend::Pause(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void MixerAudioBackend::Resume(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void MixerAudioBackend::Stop(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

void MixerAudioBackend::ForgetClip(std::uint64_t clipId) {
    std::erase_if(converted_, [clipId](const std::unique_ptr<Converted>& c) {
        if (c->clip != clipId) return false;
        Mix_FreeChunk(c->chunk);  // halts the channels playing it first
        return true;
    });
}

}  // namespace engine
