#pragma once
// Role of a special item that can tell which items its blast would destroy (the chain preview).
#include <vector>

#include "engine/Math.h"

class IHighlightableComponent;

class IExplodable {
  public:
    virtual ~IExplodable() = default;
    /// The items a blast fired at `pos` would destroy. No side effects.
    virtual std::vector<IHighlightableComponent*> GetDestroyItems(engine::Vector3 pos) = 0;
};
