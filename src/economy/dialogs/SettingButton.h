#pragma once
// A switch of the settings: "On" shows while it is on, "Off" otherwise. When its object has
// neither, it lays out a green ON pill and a grey OFF pill.
#include "engine/Component.h"

namespace engine {
class Button;
}

namespace Core::Common {

class SettingButton : public engine::Component {
  public:
    void UpdateStatus(bool status);
    bool status() const { return status_; }
    /// The tap target (on this object).
    engine::Button* button() const { return button_; }

    void Awake() override;

  private:
    engine::GameObject* on_ = nullptr;
    engine::GameObject* off_ = nullptr;
    engine::Button* button_ = nullptr;
    bool status_ = false;
};

}  // namespace Core::Common
