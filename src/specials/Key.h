#pragma once
// The key a key holder carries. Once its holder is hit it hops to the nearest lock that no other
// key has claimed, spinning on the way, and opens it.
#include <vector>

#include "engine/Component.h"

namespace engine {
class ParticleBurst;
class SpriteRenderer;
}  // namespace engine

class Lock;

class Key : public engine::Component {
  public:
    /// Locks already claimed by a flying key, so that two keys never pick the same one. Emptied
    /// whenever a scene is left: every level starts with no claims.
    static std::vector<engine::Ref<Lock>> targets;

    /// The sparkle played when the key starts (the first particle burst of the key's tree).
    engine::ParticleBurst* ParticleSystem = nullptr;

    /// The flight ends at this curve time; the key arrives after kFlightEnd / speed seconds.
    static constexpr float kFlightEnd = 0.5f;
    static constexpr float kArriveX = 0.4f;
    /// The hop's middle key, and the range of its rise (negative: a dip).
    static constexpr float kHopTime = 0.2f;
    static constexpr float kHopMin = -2.0f, kHopMax = 0.5f;
    static constexpr float kSpeedMin = 0.4f, kSpeedMax = 0.6f;
    /// Clockwise spin while flying.
    static constexpr float kSpinDegreesPerSecond = 1000.0f;
    static constexpr int kSparkCount = 12;

    void Awake() override;
    void OnEnable() override;

    /// Plays the sparkle and flies to the nearest unclaimed lock, claiming it; with no lock left
    /// the key is switched off at once.
    void StartKey();
    /// The nearest active lock that is neither open nor claimed (the first found on a tie).
    Lock* FindLock() const;
    /// The flight, run on the key: x arrives at curve time 0.4, y at 0.5 after a hop.
    engine::Routine MoveToLock(engine::Ref<Lock> target);
    /// Opens the lock (if it is still there and closed) and switches the key off.
    void OnFinished(Lock* target);

    static bool IsClaimed(const Lock* lock);

  private:
    engine::SpriteRenderer* sprite_ = nullptr;
    /// How the key is drawn inside its holder; it flies on "Item3", above the board.
    int heldLayer_ = 0, heldOrder_ = 0;
};
