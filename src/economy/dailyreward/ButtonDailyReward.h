#pragma once
// The map's calendar button (on an object with a Button). On the map's first frame it opens the
// calendar by itself when today's reward is still to claim; a tap opens it too. Its "Alarm" mark
// shows while today's reward waits.
#include "engine/Component.h"

namespace Core::Common {
class Alarm;
}

namespace Core::DailyReward::Scripts::UI {

class ButtonDailyReward : public engine::Component {
  public:
    /// The first frame still has to open the calendar when it is due.
    bool checkShowDialog = true;

    /// Logs "btn_home_daily", clicks and opens the calendar.
    static void OnClick();

    void Awake() override;
    void Update() override;

  private:
    Common::Alarm* alarm_ = nullptr;
};

}  // namespace Core::DailyReward::Scripts::UI
