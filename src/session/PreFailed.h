#pragma once
// The continue panel shown when the moves run out: it names the price of going on ("price").
#include "engine/Component.h"

namespace engine {
class Text;
}

class PreFailed : public engine::Component {
  public:
    int FailedCost = 0;
    engine::Text* price = nullptr;

    void Awake() override;
    void OnEnable() override;
};
