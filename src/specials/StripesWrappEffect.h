#pragma once
// The decoration of a special ball: a selection ring made from a template as the child
// "BombSelection" (twice the ball's size), and the top arrow drawn just below the ball's sprite.
// The look starts switched off on a ball; the ball makes the ring when it is made itself (a
// pool's instance, before play), not the first time the look shows in play.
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
    /// Makes the selection ring, once.
    void MakeRing();
    void Serialize(engine::Fields& f) override;
};
