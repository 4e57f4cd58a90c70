#pragma once
// The spinning picture of a flower in flight: it turns clockwise at a steady pace and stays in
// front of the board. Its animation's last step hides it and gives the board back to the finger.
#include "engine/Component.h"

namespace engine {
class ParticleBurst;
class SpriteRenderer;
}  // namespace engine

class Flower : public engine::Component {
  public:
    static constexpr float kSpinDegreesPerSecond = 1000.0f;
    static constexpr float kDepth = -15.0f;
    engine::Ref<engine::GameObject> item;

    void Start() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;
    /// The animation's last step.
    void AnimCallBack();

  private:
    engine::ParticleBurst* particles_ = nullptr;
    engine::SpriteRenderer* sprite_ = nullptr;
};
