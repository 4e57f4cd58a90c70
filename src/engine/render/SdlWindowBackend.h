#pragma once
// The desktop window: a resizable portrait window with an accelerated renderer where one exists
// (software otherwise). Drawing presents the frame. However the window is shaped, the picture
// keeps the portrait shape it opened with: it is drawn at the largest such size that fits, pixel
// for pixel, centred between bars. F11 toggles fullscreen.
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
    /// Fits the picture to the window's present size (after a resize or a switch of fullscreen).
    void FitToWindow();
    /// Switches between a window and fullscreen on the desktop's resolution.
    void ToggleFullscreen();
    /// The largest size of the shape `shapeWidth` x `shapeHeight` inside `outWidth` x
    /// `outHeight`, never below one pixel.
    static SDL_Point FitPortrait(int outWidth, int outHeight, int shapeWidth, int shapeHeight);

  protected:
    void Finish() override;

  private:
    SDL_Window* window_ = nullptr;
    bool accelerated_ = false;
    bool ownsVideo_ = false;
    SDL_Point shape_{0, 0};    ///< the portrait shape, from the size the window opened at
    SDL_Point picture_{0, 0};  ///< the size the picture is drawn at
};

}  // namespace engine
