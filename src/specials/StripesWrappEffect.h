#pragma once
// The decoration of a special ball: a selection ring made from a template as the child
// "BombSelection" (twice the ball's size), and the top arrow drawn just below the ball's sprite.
#include <string>

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

class StripesWrappEffect : public engine::Component {
  public:
    engine::Ref<engine::GameObject> topArrow, bottomArrow;
    /// Template of the selection ring.
    std::string bombSelection1;
    engine::Ref<engine::SpriteRenderer> itemSprite;
    float offset = 0.2f;

    void Start() override;
    void Serialize(engine::Fields& f) override;
};
