#pragma once
// Where a frame's draw list goes: a window, an offscreen picture, or nowhere.
#include "engine/render/DrawList.h"

namespace engine {

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    /// Draws a sorted draw list (and shows it, for a window).
    virtual void Draw(DrawList& list) = 0;
    /// Size of the drawing area in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace engine
