#pragma once
// The map's spinner button (on an object with a Button): a tap opens the lucky spinner. Its
// "Alarm" mark shows while a spin is waiting, or an ad may be watched for one and one is loaded.
#include "engine/Component.h"

namespace Core::Common {
class Alarm;
}

namespace Core::Spinner::Scripts::UI {

class ButtonSpinner : public engine::Component {
  public:
    /// Logs "btn_home_spinner", clicks and opens the spinner.
    static void OnClick();

    void Awake() override;
    void Update() override;

  private:
    Common::Alarm* alarm_ = nullptr;
};

}  // namespace Core::Spinner::Scripts::UI
