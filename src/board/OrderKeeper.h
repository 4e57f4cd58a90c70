#pragma once
// Remembers the drawing layers of one object's sprites, lifts them onto another layer and puts
// them back (used while a ball flies or is pushed over the others).
#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class OrderKeeper {
  public:
    OrderKeeper(engine::GameObject* obj, std::vector<engine::SpriteRenderer*> spriteRenderers);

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
