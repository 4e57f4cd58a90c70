#pragma once
// A reminder mark on a button (a reward waiting); hidden until asked for.
#include "engine/Component.h"

namespace Core::Common {

class Alarm : public engine::Component {
  public:
    void ToggleShowAlarmReminder(bool status);
    void Awake() override;
};

}  // namespace Core::Common
