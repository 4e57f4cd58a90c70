#pragma once
// The flower booster's ball: when hit it lets a flower fly off to a target of its own choosing.
#include <functional>

#include "board/IHittable.h"
#include "engine/Component.h"

class FlowerItem : public engine::Component, public IHittable {
  public:
    void Hit(engine::Vector2 pos, std::function<void()> callback) override;

    /// Takes a pooled flower, switches it on and launches it from `from` with no landing action;
    /// an empty pool launches nothing. Also what an item of kind FLOWER does when destroyed.
    static void LaunchFlower(engine::Vector2 from);
};
