#pragma once
// Sizes the main camera so that the view is exactly as wide as a picture (the map).
#include <string>

#include "engine/Component.h"

class ScreenRatioCamera : public engine::Component {
  public:
    std::string map;  ///< sprite path of the picture whose width the view shows

    void Awake() override;
    void Serialize(engine::Fields& f) override;
};
