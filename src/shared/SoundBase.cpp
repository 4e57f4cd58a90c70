/*
 * Loads the game's sound clips by name and plays them through one audio source. Two tables tie
 * each key to a member, and both Serialize and LoadClips walk them, so a sound is declared in one
 * row. Serialize records name overrides, and Awake then finds or adds the source and loads the
 * clips, so overrides must be read before Awake to take effect there. Clips that cannot be found
 * stay null and play as silence.
 */
#include "shared/SoundBase.h"

#include <utility>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "utility/SceneInstance.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(SoundBase)

SoundBase* SoundBase::Instance = nullptr;

namespace {
using ClipField = SoundBase::Clip SoundBase::*;
using ListField = SoundBase::Clips SoundBase::*;

// The key serves twice: as the field name in serialized data and, after "Sounds/", as the default
// resource name. Renaming one changes both.
const std::vector<std::pair<const char*, ClipField>>& ClipFields() {
    static const std::vector<std::pair<const char*, ClipField>> fields = {
        {"click", &SoundBase::click},
        {"appearStipedColorBomb", &SoundBase::appearStipedColorBomb},
        {"shovel", &SoundBase::shovel},
        {"alert", &SoundBase::alert},
        {"timeOut", &SoundBase::timeOut},
        {"cash", &SoundBase::cash},
        {"boostBomb", &SoundBase::boostBomb},
        {"boostColorReplace", &SoundBase::boostColorReplace},
        {"explosion", &SoundBase::explosion},
        {"getStarIngr", &SoundBase::getStarIngr},
        {"strippedExplosion", &SoundBase::strippedExplosion},
        {"block_destroy", &SoundBase::block_destroy},
        {"wrongMatch", &SoundBase::wrongMatch},
        {"noMatch", &SoundBase::noMatch},
        {"appearPackage", &SoundBase::appearPackage},
        {"destroyPackage", &SoundBase::destroyPackage},
        {"colorBombExpl", &SoundBase::colorBombExpl},
        {"iceCrack", &SoundBase::iceCrack},
        {"multicolorElectric", &SoundBase::multicolorElectric},
        {"flowerFlyAfterComplete", &SoundBase::flowerFlyAfterComplete},
        {"jewelCollected", &SoundBase::jewelCollected},
        {"boostHammerHit", &SoundBase::boostHammerHit},
        {"spinner", &SoundBase::spinner},
        {"claimReward", &SoundBase::claimReward},
        {"claimRewardDone", &SoundBase::claimRewardDone},
        {"diamondCollectStart", &SoundBase::diamondCollectStart},
        {"diamondCollectDone", &SoundBase::diamondCollectDone},
        {"preLose", &SoundBase::preLose},
        {"scoreUp", &SoundBase::scoreUp},
        {"bottle", &SoundBase::bottle},
        {"pop_bottle", &SoundBase::pop_bottle},
    };
    return fields;
}

// List keys take a numbered suffix by default, so "drop" looks for Sounds/drop_0, Sounds/drop_1
// and so on.
const std::vector<std::pair<const char*, ListField>>& ListFields() {
    static const std::vector<std::pair<const char*, ListField>> fields = {
        {"selecting", &SoundBase::selecting}, {"pops", &SoundBase::pops},
        {"swish", &SoundBase::swish},         {"drop", &SoundBase::drop},
        {"destroy", &SoundBase::destroy},     {"star", &SoundBase::star},
        {"gameOver", &SoundBase::gameOver},   {"complete", &SoundBase::complete},
    };
    return fields;
}

SoundBase::Clip LoadClip(const std::string& resource) {
    // A missing resource gives null instead of an error, which is also how LoadClips finds the end
    // of a numbered list.
    if (resource.empty() || !Resources::Exists(resource)) return nullptr;
    return AudioClip::Load(resource);
}
}  // namespace

void SoundBase::Serialize(Fields& f) {
    for (auto& [key, field] : ClipFields()) {
        (void)field;
        // The test matters because indexing the map creates an entry. An empty one would count as
        // an override in LoadClips and silence the sound instead of leaving its default.
        if (f.Has(key)) f(key, clipNames_[key]);
    }
    for (auto& [key, field] : ListFields()) {
        (void)field;
        if (f.Has(key)) f(key, listNames_[key]);
    }
}

void SoundBase::Awake() {
    Utility::SceneInstance::Claim(Instance, this);
    // Effects follow the view.
    if (!gameObject()->parent())
        if (Camera* cam = Camera::main()) {
            transform().SetParent(&cam->transform(), false);
            transform().SetLocalPosition({0, 0, 0});
        }
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<AudioSource>();
    LoadClips();
}

void SoundBase::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

void SoundBase::LoadClips() {
    for (auto& [key, field] : ClipFields()) {
        auto it = clipNames_.find(key);
        // Without an override "click" loads Sounds/click; an override with an empty name switches
        // the sound off.
        this->*field = LoadClip(it != clipNames_.end() ? it->second : std::string("Sounds/") + key);
    }
    for (auto& [key, field] : ListFields()) {
        Clips& list = this->*field;
        // Cleared first so that loading again does not append a second copy of each clip.
        list.clear();
        if (auto it = listNames_.find(key); it != listNames_.end()) {
            for (const auto& name : it->second)
                list.push_back(LoadClip(name));
            continue;
        }
        // Numbering starts at 0 and ends at the first gap: with _0, _1 and _3 present, only two
        // clips load.
        for (int i = 0;; ++i) {
            Clip c = LoadClip(std::string("Sounds/") + key + "_" + std::to_string(i));
            if (!c) break;
            list.push_back(std::move(c));
        }
    }
}

void SoundBase::PlaySound(const Clip& clip) {
    if (!clip || !audioSource) return;
    audioSource->PlayOneShot(clip, 1.0f);
}

void SoundBase::PlaySoundsRandom(const Clips& clips) {
    // An empty list has no valid index to draw, so it returns before the random pick.
    if (clips.empty()) return;
    PlaySound(clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
}

void SoundBase::PlayLimitSound(const Clip& clip) {
    if (!clip) return;
    // A clip still on hold is dropped, not queued, so many requests in a short burst produce one
    // sound. Different clips do not block each other.
    for (const Clip& c : clipsPlaying)
        if (c == clip) return;
    // The clip is recorded before its release is scheduled, so each ReleaseLimit has one entry to
    // remove.
    clipsPlaying.push_back(clip);
    PlaySound(clip);
    StartCoroutine(ReleaseLimit());
}

Routine SoundBase::ReleaseLimit() {
    co_await WaitForSeconds(kLimitHoldSeconds);
    // Every hold lasts equally long, so the oldest entry is the one due and the front can be
    // removed without naming the clip. If A starts at 0 and B slightly later, the first release
    // drops A and the second drops B.
    if (!clipsPlaying.empty()) clipsPlaying.pop_front();
}
