#pragma once
// A number on the interface that shows what its element's name asks for ("Level", "Lifes",
// "Gems", "TargetDiamonds", "TargetDescription1", "LabelKeepPlay"), refreshed every half second
// of game time and each time it is shown again (the half second starts over then). The diamonds
// to collect are read from the session itself, never from a copy.
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

class Counter_ : public engine::Component {
  public:
    static constexpr float RefreshSeconds = 0.5f;

    /// Writes what the element's name asks for; nothing without a session or a text.
    void UpdateCount();

    void OnEnable() override;
    void Update() override;

  private:
    engine::Text* txt_ = nullptr;
    float lastTime_ = 0.0f;
};
