#pragma once
// The sounds and bursts of the colour-mix booster animation; its steps are called by the
// animation on the same object.
#include "engine/Component.h"

class ColorMix : public engine::Component {
  public:
    void OnEnable() override;
    void StartAction();
    /// The bomb bursts: a selection flash, the explosion clip and a strong haptic.
    void Explosion();
    /// The animation is over: play resumes, a last burst, and the object goes.
    void OnFinish();

  private:
    void Burst(const char* templatePath);
};
