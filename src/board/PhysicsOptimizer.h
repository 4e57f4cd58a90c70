#pragma once
// Wakes a list of items in batches, so that a large wake-up does not start every body at once.
#include <vector>

#include "engine/Component.h"

class ItemPhysicsManger;

class PhysicsOptimizer : public engine::Component {
  public:
    static PhysicsOptimizer* THIS;
    static constexpr int kBatch = 10;
    static constexpr float kPause = 0.5f;

    std::vector<engine::Ref<ItemPhysicsManger>> itemsQueue;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Queues the items; the first wakes at once, then ten every half second.
    void WakeItems(const std::vector<ItemPhysicsManger*>& items);

  private:
    engine::Routine WakeRoutine();
    size_t next_ = 0;
    bool running_ = false;
};
