#pragma once
// Draws into a picture in memory with SDL's software renderer: screenshots, headless frames and
// render-to-texture. Needs no display.
#include <SDL.h>

#include <filesystem>

#include "engine/Image.h"
#include "engine/render/SdlRendererBackend.h"

namespace engine {

class OffscreenBackend : public SdlRendererBackend {
  public:
    /// Logs and leaves the backend unusable (ok() false) when the surface cannot be made.
    OffscreenBackend(int width, int height);
    ~OffscreenBackend() override;

    bool ok() const { return renderer() != nullptr; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    /// The last frame drawn: opaque, or with the alpha it was drawn with (straight alpha).
    ImageRGBA ReadPixels(bool opaque = true) const;
    /// Writes the last frame drawn as PNG; logs and returns false on failure.
    bool SaveScreenshot(const std::filesystem::path& file) const;
    bool hasFrame() const { return frames_ > 0; }

  protected:
    void Finish() override { ++frames_; }

  private:
    SDL_Surface* surface_ = nullptr;
    int width_, height_;
    int frames_ = 0;
};

}  // namespace engine
