#pragma once
// A round button of the map screen: "Settings" opens the settings, "Help" the tutorial book.
#include <string>

#include "engine/Component.h"

class MapButton : public engine::Component {
  public:
    std::string action;
    std::string sprite = "Sprites/button_grey";

    void Awake() override;
    void Serialize(engine::Fields& f) override;
};
