#pragma once
// The flying flower (the pooled "flower"): launched from a point, it closes in on its target
// faster and faster, spinning, and on arrival runs its landing action and hits the target. A
// target is given, or chosen among the visible destroyable objects, tagged kinds first; a target
// is claimed by one flower at a time and released when that flower lands.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class IColorableComponent;

class FlowerFly : public engine::Component {
  public:
    /// Tags tried in order when choosing a target.
    std::vector<std::string> priorityTags;
    /// A fixed target; none means choose.
    engine::Ref<engine::GameObject> targetTransform;
    /// The landing hits the target; off for a flower that only marks it (the end bonus turns
    /// its target striped, and must not set off a special it lands on).
    bool hitsTarget = true;
    /// Targets claimed by flowers in flight. Emptied whenever a scene is left.
    static std::vector<engine::Ref<engine::GameObject>> targets;
    /// The flight has arrived closer than this.
    static constexpr float kArriveDistance = 0.5f;
    /// The moves counter of the level's display, found by its name.
    static constexpr const char* kMovesCounterName = "Limit";
    /// A flight lasts at most this long; a target that runs away is given up.
    static constexpr float kMaxFlightSeconds = 6.0f;

    void Serialize(engine::Fields& f) override;
    void OnDisable() override;

    /// Flies from `startPos` to the target; `action` runs when it arrives (or when the flight
    /// is cut short), once. Nothing happens from the origin; with no target the flower goes off.
    void Launch(engine::Vector2 startPos, std::function<void()> action);
    /// A visible destroyable object to fly to: an unclaimed one of the first priority tag that
    /// has one, else any unclaimed item. Claims what it returns.
    engine::GameObject* ChooseTarget();
    bool flying() const { return flying_; }

    /// Sends a pooled flower from the moves counter to `item`, which turns striped when the
    /// flower lands (the level's end bonus). False when no flower could fly.
    static bool LaunchFromMovesCounter(IColorableComponent* item);
    /// Where the moves counter is, in the world.
    static engine::Vector2 MovesCounterPosition();
    static bool IsClaimed(const engine::GameObject* g);

  private:
    engine::Routine Fly(engine::Ref<engine::GameObject> target);
    void Land(engine::GameObject* target);
    void Release();
    std::function<void()> action_;
    engine::Ref<engine::GameObject> claimed_;
    bool flying_ = false;
};
