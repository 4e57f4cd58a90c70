#pragma once
// An item generator: a spawn zone above the board that drops, one every 0.2 s, the items the
// board is owed since its last refill, while the session is Playing and the screen is not full.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class GeneratorItems : public engine::Component {
  public:
    /// No refill while this many items are on screen.
    static constexpr int MaxItemsOnScreen = 50;
    static constexpr float SpawnInterval = 0.2f;
    /// Downward push given to a spawned item.
    static constexpr float SpawnImpulse = 10.0f;
    /// Half the width over which spawns scatter around the zone's centre.
    static constexpr float SpawnSpread = 3.0f;

    /// Items owed to the board: +1 for each destroyed item, -1 for each item spawned.
    int destroyCounter = 0;
    /// Share of the owed items this generator spawns (two generators may split a refill).
    float fracAmount = 1.0f;
    /// Spawn x range [left, right], half an item inside the walls; 0, 0 when no wall was found.
    std::array<float, 2> x_limit{0.0f, 0.0f};
    /// The zone in world coordinates.
    engine::Rect worldRect;
    /// Width and height of the zone, centred on the object.
    engine::Vector2 size{6.0f, 2.0f};

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

    /// Refills what the generator owes; the argument is not used. Only while Playing and when
    /// at least one item is owed. A refill asked for while one runs adds to that one.
    void GenerateItems(int count);
    /// Spawns one pooled object of `tag` in the zone and returns it; null (with the error
    /// logged) when the pool has none.
    engine::GameObject* GenObject(const std::string& tag);
    template <class T>
    T* GenItem(const std::string& tag) {
        engine::GameObject* o = GenObject(tag);
        return o ? o->GetComponent<T>() : nullptr;
    }

    /// How many of `owed` items to spawn with `visible` items on screen: capped so the screen
    /// holds at most MaxItemsOnScreen, then the generator's share, rounded half to even.
    static int SpawnCount(int owed, int visible, float frac);
    /// Spawns still to come from the running refill.
    int pendingSpawns() const { return remaining_; }

  private:
    engine::Routine GenerateItemsCor();
    void ComputeWorldRect();
    void FindWallLimits();

    int remaining_ = 0;
    bool running_ = false;
};
