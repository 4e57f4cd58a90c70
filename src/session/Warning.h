#pragma once
// On the two confirmations (leave the level, restart it): each showing is logged.
#include "engine/Component.h"

class Warning : public engine::Component {
  public:
    void OnEnable() override;
};
