/*
 * Picks a looping tune from the active scene's name. Awake claims the shared Instance, gets its
 * AudioSource and loads the clips, and OnEnable relies on all of that when it plays the match. A
 * component that is not the Instance starts nothing.
 */
#include "session/MusicBase.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "utility/SceneInstance.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(MusicBase)

MusicBase* MusicBase::Instance = nullptr;

namespace {
std::shared_ptr<AudioClip> LoadClip(const std::string& name) {
    if (name.empty() || !Resources::Exists(name)) return nullptr;
    return AudioClip::Load(name);
}
}  // namespace

void MusicBase::Serialize(Fields& f) {
    f("music", musicNames)("EndingMusic", EndingMusicName)("EndingScene", EndingScene);
}

void MusicBase::Awake() {
    Utility::SceneInstance::Claim(Instance, this);
    if (!gameObject()->parent()) transform().SetLocalPosition({0, 0, 0});
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<AudioSource>();
    audioSource->SetLoop(true);
    music.clear();
    // A name that gives no clip still takes its slot as null, so the level tune stays at index 1.
    for (const auto& n : musicNames)
        music.push_back(LoadClip(n));
    EndingMusic = LoadClip(EndingMusicName);
}

void MusicBase::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

void MusicBase::OnEnable() {
    if (Instance != this || !audioSource) return;
    // The ending is tested first, so an EndingScene with "level" in its name still gets the ending
    // tune. A scene that matches nothing leaves the source as it is.
    const std::string& scene = SceneManager::activeSceneName();
    if (!EndingScene.empty() && scene == EndingScene)
        Play(EndingMusic);
    else if (scene == "map")
        Play(music.size() > 0 ? music[0] : nullptr);
    else if (scene.find("level") != std::string::npos)
        Play(music.size() > 1 ? music[1] : nullptr);
}

void MusicBase::Play(const std::shared_ptr<AudioClip>& clip) {
    audioSource->SetClip(clip);
    if (clip) audioSource->Play();
}
