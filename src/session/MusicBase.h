#pragma once
// The background tune, chosen by the scene: one for the map, one for the levels, one for the
// ending.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class MusicBase : public engine::Component {
  public:
    static MusicBase* Instance;

    /// Clip names: [0] the map's tune, [1] the levels'.
    std::vector<std::string> musicNames = {"Sounds/music_map", "Sounds/music_level"};
    std::string EndingMusicName;
    std::vector<std::shared_ptr<engine::AudioClip>> music;
    std::shared_ptr<engine::AudioClip> EndingMusic;
    /// Scene whose tune is EndingMusic.
    std::string EndingScene;
    engine::AudioSource* audioSource = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

  private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
};
