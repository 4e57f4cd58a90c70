#pragma once
// Keeps its rectangle on the part of the screen free of notches and rounded corners: its anchors
// follow the screen's safe area (put it on a full-screen child of a screen canvas).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SafeArea : public Component {
  public:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Serialize(Fields&) override {}

  private:
    void Apply();
    Rect applied_{-1, -1, -1, -1};
};

}  // namespace engine
