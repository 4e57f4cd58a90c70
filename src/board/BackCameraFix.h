#pragma once
// Gives the canvas on its object the main camera when it has no camera to draw with.
#include "engine/Component.h"

class BackCameraFix : public engine::Component {
  public:
    void Awake() override;
};
