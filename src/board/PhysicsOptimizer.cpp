/*
 * Feeds queued items to one coroutine that clears their sleep in timed batches. WakeItems appends
 * to the queue and starts the routine unless one is running; next_ marks how far the queue has
 * been worked through and outlives a stopped routine.
 */
#include "board/PhysicsOptimizer.h"

#include "board/ItemPhysicsManger.h"
#include "engine/ComponentFactory.h"
#include "utility/SceneInstance.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(PhysicsOptimizer)

PhysicsOptimizer* PhysicsOptimizer::THIS = nullptr;

void PhysicsOptimizer::Awake() {
    Utility::SceneInstance::Claim(THIS, this);
}

void PhysicsOptimizer::OnDisable() {
    // Its routine stops with it; the next WakeItems starts a new one where this one left off.
    running_ = false;
}

void PhysicsOptimizer::OnDestroy() {
    Utility::SceneInstance::Release(THIS, this);
}

void PhysicsOptimizer::WakeItems(const std::vector<ItemPhysicsManger*>& items) {
    for (auto* i : items)
        itemsQueue.emplace_back(i);
    if (!running_) StartCoroutine(WakeRoutine());
}

Routine PhysicsOptimizer::WakeRoutine() {
    running_ = true;
    auto wake = [this] {
        if (auto& i = itemsQueue[next_]; i) i->SetSleep(false);
        ++next_;
    };
    // Twenty-five items wake as 1, 10, 10 and 4, half a second apart.
    if (next_ < itemsQueue.size()) {
        wake();
        co_await WaitForSeconds(kPause);
    }
    // The size is read again after each pause, so items queued meanwhile join this run.
    while (next_ < itemsQueue.size()) {
        for (int k = 0; k < kBatch && next_ < itemsQueue.size(); ++k)
            wake();
        co_await WaitForSeconds(kPause);
    }
    running_ = false;
}
