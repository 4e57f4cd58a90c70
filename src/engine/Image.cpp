/*
 * Converts between PNG or JPEG files and a tightly packed RGBA8 pixel buffer, using SDL surfaces
 * as the go-between. Saving wraps the existing buffer in a surface without copying it, while
 * loading converts whatever was decoded and copies it out row by row. The surfaces are owned by
 * smart pointers, so error returns free them too.
 */
#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
}  // namespace

ImageRGBA::ImageRGBA(int w, int h)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

bool ImageRGBA::SavePng(const std::filesystem::path& file) const {
    // The surface below trusts width, height and pitch, so a buffer of another size would be read
    // past its end. At 10 by 5 pixels it must hold exactly 200 bytes.
    if (Empty() || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        Debug::LogError("Cannot save an empty or inconsistent image to " + file.string());
        return false;
    }
    // SDL only reads the pixels here, but its API takes them as non-const.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()),
                                                          width, height, 32, width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Debug::LogError("Cannot make a surface for " + file.string() + ": " + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Debug::LogError("Cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::optional<ImageRGBA> ImageRGBA::LoadFile(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) {
        Debug::LogError("Cannot load image " + file.string() + ": " + IMG_GetError());
        return std::nullopt;
    }
    // SDL_PIXELFORMAT_RGBA32 means the bytes R, G, B, A in memory order on both little- and
    // big-endian machines, which is the layout ImageRGBA keeps.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Debug::LogError("Cannot convert image " + file.string() + ": " + SDL_GetError());
        return std::nullopt;
    }
    ImageRGBA image(rgba->w, rgba->h);
    const bool mustLock = SDL_MUSTLOCK(rgba.get());
    if (mustLock) SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows are copied singly because a surface's pitch may exceed its visible bytes. At width 10 a
    // row has 40 bytes: row 2 starts at byte 80 of the image but at 2 * pitch in the surface.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.At(0, y), src + static_cast<std::size_t>(y) * rgba->pitch, rowBytes);
    }
    if (mustLock) SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace engine
