#pragma once
// The light of one line of a striped blast (the pooled "striped_effect"): a bright band that
// shoots out both ways from the fire point while it fades, then goes back to the pool.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class SpriteRenderer;
}

class StripedBeam : public engine::Component {
  public:
    /// Seconds the band needs to reach its full length.
    float growTime = 0.18f;
    /// Seconds the band is shown in all.
    float lifetime = 0.45f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

  private:
    engine::SpriteRenderer* band_ = nullptr;
    engine::Vector3 fullScale_;
    float alpha_ = 1.0f;
    float age_ = 0.0f;
};
