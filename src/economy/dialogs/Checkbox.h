#pragma once
// A tick box: a tap flips it and shows "Selected" accordingly over its "Outline".
#include <functional>

#include "engine/Component.h"

namespace engine {
class Button;
}

namespace Core::Common {

class Checkbox : public engine::Component {
  public:
    bool isSelected = false;

    void InitState(bool selected);
    void UnCheck();
    /// Runs after each tap, with the box already flipped.
    void AddClickEvent(std::function<void()> action);

    void Awake() override;

  private:
    void Show();
    engine::GameObject* selected_ = nullptr;
    engine::Button* button_ = nullptr;
};

}  // namespace Core::Common
