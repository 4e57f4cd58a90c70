#pragma once
// Remembers the drawing layers of one object's sprites, lifts them onto another layer and puts
// them back (used while a ball flies or is pushed over the others).
#include <cstddef>
#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class OrderKeeper {
  public:
    OrderKeeper() = default;
    OrderKeeper(engine::GameObject* obj, std::vector<engine::SpriteRenderer*> spriteRenderers);

    /// Keeps the layers of `renderers` of `obj` from now on, in the lists already held (a
    /// keeper reused for the same object allocates nothing).
    void Keep(engine::GameObject* obj, const std::vector<engine::SpriteRenderer*>& renderers);

    /// Makes room for `renderers` sprites, so that Keep allocates nothing for up to as many.
    void Reserve(size_t renderers);
    /// Saves the drawing order and layer of every sprite.
    void KeepOrder();
    /// Moves every sprite that had a saved layer onto `layerID`.
    void SetLayer(int layerID);
    /// Gives every sprite its saved layer back (orders are saved but left as they are).
    void RestoreLayers();

    engine::GameObject* obj = nullptr;
    std::vector<engine::SpriteRenderer*> spriteRenderers;
    std::vector<int> orders;
    std::vector<int> layers;
};
