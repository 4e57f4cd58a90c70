#pragma once
// A strip of wave texture that repeats along its length instead of stretching: the picture of
// the object's sprite is drawn `localScale.x / textureX` times across the strip, as tiles on
// child objects (the object's own sprite drawer only provides the picture and its look).
#include <vector>

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

class Wave : public engine::Component {
  public:
    /// Strip scale per repeat of the picture; set to 1 when the strip starts.
    int textureX = 1;

    void Start() override;
    void Update() override;

    /// How many times the picture repeats along the strip.
    float RepeatX() const;
    /// Tiles drawn now (the repeat rounded, at least one).
    int tileCount() const { return shown_; }

  private:
    void Layout();
    engine::SpriteRenderer* source_ = nullptr;
    std::vector<engine::SpriteRenderer*> tiles_;
    float laidOut_ = -1.0f;
    int shown_ = 0;
};
