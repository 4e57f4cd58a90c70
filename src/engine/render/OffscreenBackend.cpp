/*
 * Owns a memory surface and a software renderer that draws into it, and copies the pixels out as
 * an image. If either cannot be made, the constructor logs and returns before Attach.
 */
#include "engine/render/OffscreenBackend.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace engine {

OffscreenBackend::OffscreenBackend(int width, int height) : width_(width), height_(height) {
    // This format stores bytes as R, G, B, A on any machine, which lets ReadPixels copy rows
    // unchanged.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Debug::LogError("Cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                        " offscreen picture: " + SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
    if (!r) {
        Debug::LogError(std::string("Cannot make the software renderer: ") + SDL_GetError());
        return;
    }
    Attach(r);
}

OffscreenBackend::~OffscreenBackend() {
    // Textures belong to the renderer, and the renderer draws into the surface, so they are
    // released in that order.
    ReleaseTextures();
    if (renderer()) SDL_DestroyRenderer(renderer());
    if (surface_) SDL_FreeSurface(surface_);
}

ImageRGBA OffscreenBackend::ReadPixels(bool opaque) const {
    if (!surface_) return {};
    ImageRGBA img(width_, height_);
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_; ++y) {
        // Rows are found by pitch, since a surface may pad them beyond width * 4 bytes.
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        std::memcpy(img.At(0, y), row, static_cast<size_t>(width_) * 4);
    }
    SDL_UnlockSurface(surface_);
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        std::uint8_t* p = &img.pixels[i];
        if (opaque) {
            p[3] = 255;
        } else if (p[3] > 0 && p[3] < 255) {
            // Blending over a clear target leaves colours multiplied by their coverage.
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<std::uint8_t>(std::min(255, p[k] * 255 / p[3]));
        }
    }
    return img;
}

bool OffscreenBackend::SaveScreenshot(const std::filesystem::path& file) const {
    if (!surface_) {
        Debug::LogError("No offscreen picture to save to " + file.string());
        return false;
    }
    return ReadPixels().SavePng(file);
}

}  // namespace engine
