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
    /// The same into `out` (cleared first), allocating nothing once it has grown: the chain
    /// preview and the bot ask every frame.
    virtual void CollectDestroyItems(engine::Vector2 pos,
                                     std::vector<IHighlightableComponent*>& out) = 0;
};
