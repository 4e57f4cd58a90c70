#pragma once
// The desktop window: a resizable portrait window with an accelerated renderer where one exists
// (software otherwise). Drawing presents the frame.
#include <SDL.h>

#include <string>

#include "engine/render/SdlRendererBackend.h"

namespace engine {

class SdlWindowBackend : public SdlRendererBackend {
  public:
    /// Opens the window; logs and leaves ok() false when there is no display.
    SdlWindowBackend(const std::string& title, int width, int height);
    ~SdlWindowBackend() override;

    bool ok() const { return window_ != nullptr && renderer() != nullptr; }
    /// Drawable size in pixels (may exceed the window size on high-density screens).
    int width() const override;
    int height() const override;
    SDL_Window* window() const { return window_; }
    bool accelerated() const { return accelerated_; }

  protected:
    void Finish() override;

  private:
    SDL_Window* window_ = nullptr;
    bool accelerated_ = false;
    bool ownsVideo_ = false;
};

}  // namespace engine
