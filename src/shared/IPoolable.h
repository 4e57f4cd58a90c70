#pragma once
// Role of a component that resets itself when its object is placed from the pool.
#include "engine/Math.h"

class IPoolable {
  public:
    virtual ~IPoolable() = default;
    virtual void OnGetFromPool(engine::Vector2 pos) = 0;
};
