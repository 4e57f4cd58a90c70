/*
 * Opens a window with an SDL renderer and keeps the picture in the proportions the window opened
 * with. The constructor stops at the first failure, leaving ok() false, and the destructor
 * releases whatever had been made by then. width() and height() report the fitted picture, not the
 * window, so FitToWindow has to run after a change of output size.
 */
#include "engine/render/SdlWindowBackend.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

SdlWindowBackend::SdlWindowBackend(const std::string& title, int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Debug::LogError(std::string("Cannot start video: ") + SDL_GetError());
            return;
        }
        // Remembered so that the destructor stops video only if this object started it.
        ownsVideo_ = true;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Debug::LogError(std::string("Cannot open the window: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* r =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    accelerated_ = r != nullptr;
    if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Debug::LogError(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
        return;
    }
    Attach(r);
    // Read back in pixels, since a high-density screen can give more than the size asked for.
    SDL_GetRendererOutputSize(r, &shape_.x, &shape_.y);
    FitToWindow();
}

// For a 540 x 960 shape, an output of 1920 x 1080 gives 607 x 1080. An output of 500 x 1000 would
// need a width of 562, so it becomes 500 x 888.
SDL_Point SdlWindowBackend::FitPortrait(int outWidth, int outHeight, int shapeWidth,
                                        int shapeHeight) {
    if (shapeWidth <= 0 || shapeHeight <= 0) return {std::max(1, outWidth), std::max(1, outHeight)};
    // The wider type keeps the products below from overflowing an int.
    const long long w = outWidth, h = outHeight;
    // Full height unless that would be wider than the window; then full width.
    SDL_Point fit{static_cast<int>(h * shapeWidth / shapeHeight), outHeight};
    if (fit.x > outWidth) fit = {outWidth, static_cast<int>(w * shapeHeight / shapeWidth)};
    return {std::max(1, fit.x), std::max(1, fit.y)};
}

void SdlWindowBackend::FitToWindow() {
    if (!renderer()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    picture_ = FitPortrait(w, h, shape_.x, shape_.y);
    // The renderer centres the picture and fills the rest with bars; pointer positions arrive
    // in picture pixels.
    SDL_RenderSetLogicalSize(renderer(), picture_.x, picture_.y);
}

// Does not refit the picture itself; the size-change event that follows leads
// RenderSystem::PollInput to do so.
void SdlWindowBackend::ToggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Debug::LogWarning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
}

// Goes from the inside out: textures belong to the renderer, the renderer to the window, and the
// window needs video running.
SdlWindowBackend::~SdlWindowBackend() {
    ReleaseTextures();
    if (renderer()) SDL_DestroyRenderer(renderer());
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindowBackend::width() const {
    return picture_.x;
}

int SdlWindowBackend::height() const {
    return picture_.y;
}

void SdlWindowBackend::Finish() {
    SDL_RenderPresent(renderer());
}

}  // namespace engine
