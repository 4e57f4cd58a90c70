/*
 * Keeps two lists, sources playing their main clip and one-shots, and lets its own clock, not the
 * backend, decide when each one ends. Calls from sources start, pause or stop backend voices at
 * once, while EndFrame starts voices that waited for samples, applies the listener's pause,
 * advances time and sends volume changes. Voice 0 stands for a sound that is tracked but not
 * heard, so timing is the same with no device. Both lists hold raw source pointers, so a source
 * has to leave them before it is freed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend> MakeBackend(bool useDevice) {
    if (useDevice)
        if (auto mixer = MixerAudioBackend::Open()) return mixer;
    return std::make_unique<SilentAudioBackend>();
}
}  // namespace

// The newest system becomes the instance; the destructor clears the pointer only if it is still
// its own.
AudioSystem::AudioSystem(bool useDevice) : backend_(MakeBackend(useDevice)) {
    // Room to avoid reallocating in play, not a limit: a larger burst still grows the list.
    oneShots_.reserve(kOneShotRoom);
    instance_ = this;
}

AudioSystem::~AudioSystem() {
    // Must come before the backend goes, since stopping voices calls into it.
    StopAll();
    backend_.reset();
    if (instance_ == this) instance_ = nullptr;
}

AudioSystem& AudioSystem::Ensure() {
    if (instance_) return *instance_;
    // The constructor sets the instance, so later calls return at the top.
    auto system = std::make_unique<AudioSystem>(Application::runMode == RunMode::Window);
    return *static_cast<AudioSystem*>(Engine::AddSystem(std::move(system)));
}

void AudioSystem::Reopen(bool useDevice) {
    StopAll();
    backend_.reset();  // the device must be closed before it is opened again
    backend_ = MakeBackend(useDevice);
}

void AudioSystem::Reopen(std::unique_ptr<AudioBackend> backend) {
    StopAll();
    backend_.reset();
    // Null selects silence, so the backend is never left null for the calls that follow.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void AudioSystem::Shutdown() {
    StopAll();
}

float AudioSystem::Effective(const AudioSource* s, float volume) {
    // Muting only zeroes the volume; time runs on and unmuting is heard mid-clip. Otherwise 0.8
    // under a listener volume of 0.5 gives 0.4.
    return s->mute_ ? 0.0f : volume * AudioListener::volume();
}

void AudioSystem::StopAll() {
    for (AudioSource* s : playing_) {
        backend_->Stop(s->voice_);
        s->voice_ = 0;
        s->playing_ = s->paused_ = false;
        s->awaitingSamples_ = false;
        s->time_ = 0;
    }
    playing_.clear();
    for (OneShot& o : oneShots_)
        backend_->Stop(o.voice);
    oneShots_.clear();
}

bool AudioSystem::CanStart(const AudioClip& clip) const {
    // The silent backend never reads samples.
    if (!backend_->audible() || clip.ready()) return true;
    clip.Prioritize();
    return false;
}

void AudioSystem::Start(AudioSource* s) {
    // An empty clip must not enter the list: EndFrame takes time modulo the length, which has no
    // valid result for zero.
    if (!s->clip_ || s->clip_->length() <= 0) return;
    // A restart reuses the source's list entry, so its old voice is stopped here or both would
    // sound.
    if (s->playing_) backend_->Stop(s->voice_);
    s->time_ = 0;
    s->playing_ = true;
    s->paused_ = false;
    // Pitch and loop are remembered as the voice got them, so the clock keeps matching the voice
    // if the source's settings change later.
    s->startedPitch_ = s->pitch_;
    s->startedLoop_ = s->loop_;
    s->appliedVolume_ = Effective(s, s->volume_);
    s->awaitingSamples_ = !CanStart(*s->clip_);
    s->voice_ =
        s->awaitingSamples_ ? 0 : backend_->Play(*s->clip_, s->pitch_, s->appliedVolume_, s->loop_);
    if (listenerPaused_) backend_->Pause(s->voice_);
    if (std::find(playing_.begin(), playing_.end(), s) == playing_.end()) playing_.push_back(s);
}

void AudioSystem::Stop(AudioSource* s) {
    auto it = std::find(playing_.begin(), playing_.end(), s);
    if (it == playing_.end()) return;
    backend_->Stop(s->voice_);
    s->voice_ = 0;
    s->playing_ = s->paused_ = false;
    s->awaitingSamples_ = false;
    s->time_ = 0;
    playing_.erase(it);
}

void AudioSystem::SetPaused(AudioSource* s, bool paused) {
    // Repeated calls and calls on a stopped source do nothing.
    if (!s->playing_ || s->paused_ == paused) return;
    s->paused_ = paused;
    if (listenerPaused_) return;  // the listener already holds every voice
    if (paused) {
        backend_->Pause(s->voice_);
    } else {
        backend_->Resume(s->voice_);
    }
}

void AudioSystem::PlayOneShot(AudioSource* owner, const std::shared_ptr<AudioClip>& clip,
                              float volume) {
    // Real seconds to play: a 2 s clip at pitch 2 lasts 1 s. The floor of 0.01 keeps a zero or
    // negative pitch from giving an infinite or negative time.
    const double seconds = clip->length() / std::max(owner->pitch_, 0.01f);
    if (seconds <= 0) return;
    const float applied = Effective(owner, volume * owner->volume_);
    const bool awaiting = !CanStart(*clip);
    const int voice = awaiting ? 0 : backend_->Play(*clip, owner->pitch_, applied, false);
    if (listenerPaused_) backend_->Pause(voice);
    // The volume scale is stored without the source's and listener's volumes, so EndFrame can
    // recompute the product when either changes.
    oneShots_.push_back(OneShot{owner, clip, voice, seconds, volume, applied, awaiting});
}

// Voices whose samples were still being made when they were played: the main clip starts from
// the beginning (a tune), a one-shot only while it would still be heard about on time.
void AudioSystem::StartAwaited() {
    for (AudioSource* s : playing_) {
        if (!s->awaitingSamples_ || !s->clip_->ready()) continue;
        s->awaitingSamples_ = false;
        s->voice_ = backend_->Play(*s->clip_, s->startedPitch_, s->appliedVolume_, s->startedLoop_);
        // Started and paused at once, so that a later resume has a voice to continue.
        if (listenerPaused_ || s->paused_) backend_->Pause(s->voice_);
    }
    for (OneShot& o : oneShots_) {
        if (!o.awaiting || !o.clip->ready()) continue;
        o.awaiting = false;
        const double seconds = o.clip->length() / std::max(o.owner->pitch_, 0.01f);
        // The difference is the time since it was played. With 0.5 s in all and 0.3 s remaining,
        // 0.2 s have passed, over the 0.15 limit, so it stays silent and its entry just runs out.
        if (seconds - o.remaining > kLatestStart) continue;
        o.voice = backend_->Play(*o.clip, o.owner->pitch_, o.applied, false);
        if (listenerPaused_) backend_->Pause(o.voice);
    }
}

void AudioSystem::StopOneShots(AudioSource* owner) {
    std::erase_if(oneShots_, [&](const OneShot& o) {
        if (o.owner != owner) return false;
        backend_->Stop(o.voice);
        return true;
    });
}

void AudioSystem::ForgetClip(std::uint64_t clipId) {
    backend_->ForgetClip(clipId);
}

void AudioSystem::EndFrame() {
    // Runs before the pause check, so voices started here are paused or resumed with the rest if
    // the listener has just changed.
    StartAwaited();
    if (AudioListener::pause() != listenerPaused_) {
        listenerPaused_ = AudioListener::pause();
        for (AudioSource* s : playing_) {
            // A source paused on its own stays paused when the listener resumes.
            if (s->paused_) continue;
            if (listenerPaused_) {
                backend_->Pause(s->voice_);
            } else {
                backend_->Resume(s->voice_);
            }
        }
        for (OneShot& o : oneShots_) {
            if (listenerPaused_) {
                backend_->Pause(o.voice);
            } else {
                backend_->Resume(o.voice);
            }
        }
    }
    if (listenerPaused_) return;
    const double dt = Time::unscaledDeltaTime;
    for (size_t i = 0; i < playing_.size();) {
        AudioSource* s = playing_[i];
        if (!s->paused_) {
            s->time_ += dt * s->startedPitch_;
            const double length = s->clip_->length();
            if (s->time_ >= length) {
                if (s->loop_) {
                    // Keeps the overshoot: 2.1 s into a 2 s clip becomes 0.1 s, so the loop does
                    // not drift.
                    s->time_ = std::fmod(s->time_, length);
                    // If samples are still awaited, setting the flag is enough: StartAwaited
                    // passes it on when it starts the voice.
                    if (!s->startedLoop_) {
                        // Looping was switched on while it played: the voice has ended.
                        s->startedLoop_ = true;
                        if (!s->awaitingSamples_)
                            s->voice_ = backend_->Play(*s->clip_, s->startedPitch_,
                                                       s->appliedVolume_, true);
                    }
                } else {
                    backend_->Stop(s->voice_);  // it may have been looping until now
                    s->voice_ = 0;
                    s->playing_ = false;
                    s->awaitingSamples_ = false;
                    s->time_ = 0;
                    // The next source moves into this index, so it is not advanced.
                    playing_.erase(playing_.begin() + static_cast<long>(i));
                    continue;
                }
            }
            const float v = Effective(s, s->volume_);
            // The backend is called only when the product of volumes has changed.
            if (v != s->appliedVolume_) {
                s->appliedVolume_ = v;
                backend_->SetVolume(s->voice_, v);
            }
        }
        ++i;
    }
    for (size_t i = 0; i < oneShots_.size();) {
        OneShot& o = oneShots_[i];
        // Pitch is already counted in the remaining time, so plain real time is subtracted.
        o.remaining -= dt;
        if (o.remaining <= 0) {
            oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
            continue;
        }
        const float v = Effective(o.owner, o.volume * o.owner->volume_);
        if (v != o.applied) {
            o.applied = v;
            backend_->SetVolume(o.voice, v);
        }
        ++i;
    }
}

}  // namespace engine
