#pragma once
// A bar across the board that slides aside shortly after the level is entered, letting the balls
// above it fall through.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

class Gate : public engine::Component {
  public:
    static constexpr float kDelay = 2.0f;
    static constexpr float kSlideTime = 1.0f;
    static constexpr engine::Vector3 kSlide{3.0f, 0.0f, 0.0f};

    void OnEnable() override;
    void OnDisable() override;

    /// Waits kDelay seconds, then slides the gate by kSlide over kSlideTime.
    void Open();

  private:
    engine::Routine OpenRoutine();
    engine::EventToken enterGameToken_ = 0;
};
