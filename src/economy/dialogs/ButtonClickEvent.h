#pragma once
// Gives its button the click sound.
#include "engine/Component.h"

namespace Core::Common {

class ButtonClickEvent : public engine::Component {
  public:
    void Start() override;
};

}  // namespace Core::Common
