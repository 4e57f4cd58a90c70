#pragma once
// Role of a component that takes part in destroying its object: it does its own part of a hit
// (a plain ball waits a moment, a striped ball fires, a box loses a layer) and then calls
// `callback`, which runs the final destruction step. A part that never completes simply does
// not call it.
#include <functional>

#include "engine/Math.h"

class IHittable {
  public:
    virtual ~IHittable() = default;
    /// `pos` is where the hit comes from.
    virtual void Hit(engine::Vector2 pos, std::function<void()> callback) = 0;
};
