#pragma once
// The moves counter (on the element "Limit"): every tenth of a second of game time it shows the
// moves left, in gold, or in red once fewer than six are left. On a level limited by time it
// leaves the element alone.
#include "engine/Component.h"

namespace engine {
class Text;
}

class Moves : public engine::Component {
  public:
    static constexpr float interval = 0.1f;
    static constexpr int AlertBelow = 6;
    /// Red: few moves left.
    bool alert = false;

    void OnEnable() override;
    void Update() override;

  private:
    void Show();
    engine::Text* txt_ = nullptr;
    float timer_ = 0.0f;
    int shown_ = -1;
};
