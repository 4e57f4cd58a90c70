#pragma once
// The avatar as a tap target: a tap on it selects the latest level the player has reached.
#include "engine/Component.h"
#include "engine/Math.h"

class MossleClick : public engine::Component {
  public:
    static inline MossleClick* Instance = nullptr;
    /// Radius of the tap area, world units.
    float tapRadius = 0.8f;

    /// Selects the latest reached level, unless a dialog is open.
    void OnAvatarClick();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    bool pressed_ = false;
    engine::Vector2 pressAt_{};
};
