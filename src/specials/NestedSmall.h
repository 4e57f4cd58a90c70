#pragma once
// The small nested box: hit by a blast or a neighbour's pop, it turns straight into a diamond
// that flies to the counter.
#include <functional>

#include "board/IHittable.h"
#include "board/ISpecial.h"
#include "engine/Component.h"

class NestedSmall : public engine::Component, public IHittable, public ISpecial {
  public:
    /// Pool tag of the diamond it turns into.
    static constexpr const char* DiamondTag = "diamond";

    void Hit(engine::Vector2 pos, std::function<void()> callback) override;
};
