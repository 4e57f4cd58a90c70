#pragma once
// A ball a blast means to hit later: the ball as it was when the blast chose it. A ball that has
// popped since and been placed again from the pool is another ball, and reads as gone.
#include "board/IDestroyableComponent.h"
#include "engine/Object.h"

struct HitTarget {
    engine::Ref<IDestroyableComponent> item;
    int poolGeneration = 0;

    HitTarget() = default;
    explicit HitTarget(IDestroyableComponent* d)
        : item(d), poolGeneration(d ? d->poolGeneration : 0) {}

    /// The ball, while it is still the one chosen and on the board; null otherwise.
    IDestroyableComponent* get() const {
        IDestroyableComponent* d = item.get();
        if (!d || d->poolGeneration != poolGeneration || !d->gameObject()->activeInHierarchy())
            return nullptr;
        return d;
    }
};
