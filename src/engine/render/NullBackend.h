#pragma once
// Headless runs: the draw list is built (tests inspect it) and nothing is drawn.
#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend : public RenderBackend {
  public:
    NullBackend(int width, int height) : width_(width), height_(height) {}
    void Draw(DrawList&) override {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }

  private:
    int width_, height_;
};

}  // namespace engine
