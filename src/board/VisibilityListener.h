#pragma once
// Tells its item when the item's sprite comes on screen or leaves it, and counts the items on
// screen (the generators stop spawning when the screen is full).
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class SpriteRenderer;
}

class VisibilityListener : public engine::Component {
  public:
    /// Listeners whose sprite is on screen now; never below 0.
    static int visibleItems;

    bool visible = false;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Event<bool> OnBecameVisib;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnBecameVisible();
    void OnBecameInvisible();
};
