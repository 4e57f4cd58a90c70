#include "engine/render/SdlWindowBackend.h"

#include "engine/Log.h"

namespace engine {

SdlWindowBackend::SdlWindowBackend(const std::string& title, int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Debug::LogError(std::string("Cannot start video: ") + SDL_GetError());
            return;
        }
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
}

SdlWindowBackend::~SdlWindowBackend() {
    ReleaseTextures();
    if (renderer()) SDL_DestroyRenderer(renderer());
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindowBackend::width() const {
    int w = 0, h = 0;
    if (renderer()) SDL_GetRendererOutputSize(renderer(), &w, &h);
    return w;
}

int SdlWindowBackend::height() const {
    int w = 0, h = 0;
    if (renderer()) SDL_GetRendererOutputSize(renderer(), &w, &h);
    return h;
}

void SdlWindowBackend::Finish() {
    SDL_RenderPresent(renderer());
}

}  // namespace engine
