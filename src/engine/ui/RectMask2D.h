#pragma once
// Clips the graphics below it to its rectangle (scroll views), for drawing and for pointers.
#include "engine/Component.h"

namespace engine {

class RectMask2D : public Component {
  public:
    void Serialize(Fields&) override {}
};

}  // namespace engine
