#pragma once
// The scene's effect player: every named clip of the game and the three ways to play one.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundBase : public engine::Component {
  public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Clips = std::vector<Clip>;

    static SoundBase* Instance;

    engine::AudioSource* audioSource = nullptr;
    /// Clips started by PlayLimitSound and not yet released, oldest first.
    std::deque<Clip> clipsPlaying;

    Clip click;
    /// Variants; callers pick the index (stars: star number - 1; gameOver 0; complete 1).
    Clips selecting, pops, swish, drop, destroy, star, gameOver, complete;
    Clip appearStipedColorBomb, shovel, alert, timeOut, cash, boostBomb, boostColorReplace,
        explosion, getStarIngr, strippedExplosion, block_destroy, wrongMatch, noMatch,
        appearPackage, destroyPackage, colorBombExpl, iceCrack, multicolorElectric,
        flowerFlyAfterComplete, jewelCollected, boostHammerHit, spinner, claimReward,
        claimRewardDone, diamondCollectStart, diamondCollectDone, preLose, scoreUp, bottle,
        pop_bottle;

    /// How long PlayLimitSound holds a clip before it may start again.
    static constexpr float kLimitHoldSeconds = 0.2f;

    void Awake() override;
    void OnDestroy() override;
    /// Each clip may be named as a resource ("click": "Sounds/click", "pops": ["Sounds/pop_0"]);
    /// without a name a clip is "Sounds/<field>" and a list "Sounds/<field>_0", "_1", ...
    void Serialize(engine::Fields& f) override;

    /// Plays the clip once at full volume; nothing for a missing clip.
    void PlaySound(const Clip& clip);
    /// One entry of the list, drawn at random; nothing for an empty list.
    void PlaySoundsRandom(const Clips& clips);
    /// Plays the clip unless it started less than 0.2 s (game time) ago.
    void PlayLimitSound(const Clip& clip);

    /// Loads every named clip (done at creation; again after the names changed).
    void LoadClips();

  private:
    engine::Routine ReleaseLimit();
    std::map<std::string, std::string> clipNames_;
    std::map<std::string, std::vector<std::string>> listNames_;
};
