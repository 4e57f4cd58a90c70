#pragma once
// A panel that unfolds from a flat line each time it is shown.
#include "engine/Component.h"

class SettingAnimation : public engine::Component {
  public:
    static constexpr float kUnfoldSeconds = 0.5f;
    void OnEnable() override;
};
