#pragma once
// The secret item: a hidden ball that, once hit by a blast or a neighbour's pop, turns into an
// ordinary ball of a random colour in its place.
#include <functional>

#include "board/IHittable.h"
#include "board/ISpecial.h"
#include "engine/Component.h"

class SecretItem : public engine::Component, public IHittable, public ISpecial {
  public:
    /// Pool tag of the ordinary ball it turns into.
    static constexpr const char* ItemTag = "Item";

    void Hit(engine::Vector2 pos, std::function<void()> callback) override;
};
