/*
 * Holds one object's sound settings and passes its commands to the shared AudioSystem, which
 * writes the playback state back into the source. Play and PlayOneShot create that system when it
 * is missing; stopping and pausing only use one that exists.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(AudioSource)

AudioSource::~AudioSource() {
    // The system keeps raw pointers to this source in both its lists.
    if (AudioSystem* s = AudioSystem::Instance()) {
        s->Stop(this);
        s->StopOneShots(this);
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (AudioSystem* s = AudioSystem::Instance()) s->Stop(this);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    // A pitch above zero keeps time advancing; a main voice already playing keeps the pitch it
    // started with.
    pitch_ = std::clamp(pitch, 0.05f, 4.0f);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    AudioSystem::Ensure().Start(this);
}

void AudioSource::Stop() {
    if (AudioSystem* s = AudioSystem::Instance()) {
        s->Stop(this);
        s->StopOneShots(this);
    }
}

void AudioSource::Pause() {
    if (AudioSystem* s = AudioSystem::Instance()) s->SetPaused(this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* s = AudioSystem::Instance()) s->SetPaused(this, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    AudioSystem::Ensure().PlayOneShot(this, clip, std::clamp(volumeScale, 0.0f, 1.0f));
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Serialize(Fields& f) {
    std::string clipName;
    f("clip", clipName)("volume", volume_)("pitch", pitch_)("loop", loop_)("mute", mute_)(
        "playOnAwake", playOnAwake_);
    // An empty name leaves the current clip.
    if (!clipName.empty()) clip_ = AudioClip::Load(clipName);
    // The fields were filled directly, so the setters clamp them here: a volume of 1.5 becomes 1.
    SetVolume(volume_);
    SetPitch(pitch_);
}

}  // namespace engine
