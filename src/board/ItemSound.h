#pragma once
// The sounds of one ball: the climbing link note, knocks when it lands hard, its pop and its
// arrival from the pool.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "shared/IPoolable.h"

namespace engine {
class AudioClip;
class Rigidbody2D;
}  // namespace engine

class SoundBase;

class ItemSound : public engine::Component, public IPoolable {
  public:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;
    /// Clip names ("Sounds/knock_0"), loaded at creation.
    std::vector<std::string> hitSoundNames, selectionNames, destroySoundNames, appearSoundNames;
    Clips hitSounds, selection, destroySounds, appearSounds;
    engine::Rigidbody2D* rb = nullptr;
    /// True for 2 s after a link note.
    bool waitSound = false;
    SoundBase* soundBase = nullptr;

    /// A landing faster than this knocks.
    static constexpr float kHitSpeed = 4.0f;

    void Awake() override;
    void Serialize(engine::Fields& f) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnGetFromPool(engine::Vector2 pos) override;

    /// The link note for a chain that is `i` long before this ball joins: the pitch climbs.
    void SelectionSound(int i);
    void DestroySound();

  private:
    SoundBase* Sound();
    engine::Routine WaitSoundRoutine();
    engine::RoutineHandle waitRoutine_;
};
