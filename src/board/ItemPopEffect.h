#pragma once
// The burst shown where a ball popped: a spray of particles in the ball's colour and a quick
// flash ring, after which the effect switches itself off (back to its pool).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class SpriteRenderer;
}

class ItemPopEffect : public engine::Component {
  public:
    /// Particles in one burst.
    int count = 14;
    /// Seconds until the effect returns to its pool; at least the particles' life.
    float lifetime = 0.9f;
    /// Scale the flash ring grows to while it fades.
    float flashScale = 1.8f;

    void OnEnable() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

  private:
    engine::Routine Expire();
    // The pool places the effect after switching it on: the burst starts on the next frame,
    // where the ball was.
    bool pending_ = false;
    /// The flash's fade, driven here: a pop happens all the time and makes no tween callbacks.
    engine::SpriteRenderer* flash_ = nullptr;
    engine::Color flashColor_;
    float fadeAge_ = -1.0f;
};
