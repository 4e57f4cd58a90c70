#pragma once
// The potion: hit by a blast or a neighbour's pop, it tips over and raises the water below it
// (every water of the level when none lies straight below, or the board's wall is in between).
#include <functional>
#include <vector>

#include "board/IHittable.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Collider2D;
}
class Water;

class Potion : public engine::Component, public IHittable {
  public:
    /// World units the water rises by.
    static constexpr float FillAmount = 5.0f;
    /// How far below the potion its water is looked for.
    static constexpr float RayLength = 10.0f;
    static constexpr float PopSoundDelay = 0.25f;
    static constexpr float PourSoundDelay = 0.5667f;

    /// Seconds the tipping and pouring takes; the potion leaves the board at its end.
    float pourTime = 1.0f;
    /// The hit's completion, run when the pouring ends.
    std::function<void()> callbackMain;

    void Serialize(engine::Fields& f) override;
    void Hit(engine::Vector2 pos, std::function<void()> callback) override;

    /// The water straight below `origin`, nearest first, unless the board's wall comes first;
    /// null when there is none. `own` is the potion's collider, which the ray starts in.
    static Water* FindWaterBelow(engine::Vector2 origin, const engine::Collider2D* own);
    /// The waters the potion raises: the one below it, else every water of the level.
    std::vector<Water*> WatersToFill() const;

  private:
    engine::Routine Pour();
};
