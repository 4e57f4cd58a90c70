#pragma once
// Hits and destruction of a board object: the score it is worth, handing a hit to every part of
// the object that takes part in it, the effects, waking the balls above, and the return to the
// pool.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "shared/IPoolable.h"

class GeneratorItems;
class IHittable;
class IHighlightableComponent;
class IColorableComponent;
class Item;
class ItemSound;
class ItemPhysicsManger;

class IDestroyableComponent : public engine::Component, public IPoolable {
  public:
    /// Points of this item in a chain.
    int score = 10;
    /// Set by the first accepted hit, cleared when taken from the pool.
    bool destroyed = false;
    /// Pool tag of an extra effect shown on destruction; empty for none.
    std::string destroyEffectTag;
    /// The session's move when the object was placed from the pool.
    std::optional<int> forbidMoveID;
    /// Grows each time the object is taken from the pool, so a holder of an old reference can
    /// tell the ball it meant from a reused one.
    int poolGeneration = 0;

    /// Room kept in the lists above: a board has a few generators, an object a few hit roles.
    static constexpr size_t kListRoom = 8;
    std::vector<engine::Ref<GeneratorItems>> spawners;
    std::vector<IHittable*> hittable;
    ItemSound* itemSound = nullptr;
    IHighlightableComponent* ihighlightableComponent = nullptr;
    IColorableComponent* colorableComponent = nullptr;
    Item* item = nullptr;
    ItemPhysicsManger* itemPhysicsEditor = nullptr;

    /// Makes room for the lists Start and the first hit fill: a pooled ball first used in play
    /// fills them without allocating.
    void Awake() override;
    void Start() override;
    void Serialize(engine::Fields& f) override;
    void OnGetFromPool(engine::Vector2 pos) override;

    /// The entry point of every destruction. Ignored on a switched-off or already destroyed
    /// object. `pos` is where the hit comes from.
    void Hit(engine::Vector2 pos, bool showEffect, bool pullItemAbove);
    /// Hands the hit to every hit role of the object; the final step runs once, when the first
    /// of them completes.
    void FinishHit(engine::Vector2 pos, bool showEffect, bool pullItemAbove);
    /// The final step: the generators owe a new ball, effects, the balls above wake, the object
    /// returns to its pool.
    void DestroyItem(bool showEffect, bool pullItemAbove);
    /// Hits the obstacles (objects without a colour) touching this item, then runs `callback`.
    void DestroyAround(std::function<void()> callback);
    /// The obstacles a pop at `pos` knocks: destroyable objects without a colour within one
    /// unit, each once, nearest first. `out` is cleared first.
    static void ObstaclesAround(engine::Vector2 pos, std::vector<IDestroyableComponent*>& out);
    static constexpr float kKnockRadius = 1.0f;

    void EnableEffectByColor();
    void EnableEffect(const std::string& tagEffect);
    static std::string GetEffectTagByColor(int color);

  private:
    void CacheSiblings();
    bool cached_ = false;
    /// Counts accepted hits; a completion runs the final step only for the hit it belongs to.
    int hitSerial_ = 0;
    std::vector<IDestroyableComponent*> aroundScratch_;
};
