#pragma once
// A score popup: the points of a pop rise from where they were earned and fade out. Its pool
// entry switches it off again (AutoReturnToPool); each time it is switched on it starts over.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Text;
}

class ScorePopup : public engine::Component {
  public:
    /// World units the popup climbs over its life.
    float rise = 0.9f;
    /// Seconds from appearing to gone.
    float duration = 0.9f;
    /// The part of the life, at the end, in which it fades.
    float fadeShare = 0.45f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

  private:
    engine::Text* text_ = nullptr;
    engine::Color color_;
    float age_ = 0.0f;
    bool placed_ = false;
    engine::Vector3 start_;
};
