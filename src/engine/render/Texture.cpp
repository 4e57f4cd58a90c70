/*
 * Holds the pixels of a texture on the CPU and tells registered listeners when it dies. Pixels
 * come from a given picture, from decoded bytes or from a loader run by the first `image()` call.
 * Those three routes pass through `BleedEdges`, so backends that filter linearly get usable
 * colours around shapes. `SetImage` raises the version, while a deferred load leaves it alone,
 * since nobody could have read the earlier pixels.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {
// Ids count up and are not reused, so a copy kept under a dead texture's id cannot be taken for a
// new one's.
std::uint64_t gNextId = 1;

std::vector<Texture::Listener*>& Listeners() {
    // Never destroyed: objects still alive at exit unregister from it.
    static auto* listeners = new std::vector<Texture::Listener*>();
    return *listeners;
}

// Linear filtering blends a pixel with its neighbours, colour included, even where they are fully
// transparent. With straight alpha those neighbours are black, which would draw a dark fringe
// around every shape; give them the colour of the shape next to them instead.
void BleedEdges(ImageRGBA& img) {
    if (img.Empty()) return;
    const int w = img.width, h = img.height;
    // Marks pixels whose colour may be borrowed: first those with some alpha, then those filled
    // from them.
    std::vector<std::uint8_t> known(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            known[static_cast<size_t>(y) * w + x] = img.At(x, y)[3] != 0;
    std::vector<int> filled;
    // Two passes reach two pixels out. With one opaque pixel at x = 0 of a row, the first fills x
    // = 1, the second x = 2, and x = 3 keeps its colour.
    for (int pass = 0; pass < 2; ++pass) {
        filled.clear();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        if (!known[static_cast<size_t>(ny) * w + nx]) continue;
                        const std::uint8_t* p = img.At(nx, ny);
                        r += p[0];
                        g += p[1];
                        b += p[2];
                        ++n;
                    }
                }
                if (n == 0) continue;
                std::uint8_t* q = img.At(x, y);
                // Average rounded down: reds 200 and 101 give 150. Alpha is left at 0, so the
                // pixel stays invisible.
                q[0] = static_cast<std::uint8_t>(r / n);
                q[1] = static_cast<std::uint8_t>(g / n);
                q[2] = static_cast<std::uint8_t>(b / n);
                filled.push_back(y * w + x);
            }
        }
        if (filled.empty()) break;
        // Marked only after the full scan, so a pass spreads by one pixel whatever the scan order.
        for (int i : filled)
            known[static_cast<size_t>(i)] = 1;
    }
}
}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      id_(gNextId++),
      image_(width_, height_) {}

Texture::Texture(ImageRGBA image) : id_(gNextId++) {
    SetImage(std::move(image));
    // `SetImage` has just raised it to 2; a new texture starts at 1.
    version_ = 1;
}

Texture::Texture(int width, int height, std::function<std::optional<ImageRGBA>()> loader)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      id_(gNextId++),
      loader_(std::move(loader)) {}

Texture::~Texture() {
    // Callbacks must not add or remove listeners, which would invalidate this loop.
    for (Listener* l : Listeners())
        l->OnTextureDestroyed(id_);
}

const ImageRGBA& Texture::image() const {
    if (loader_) {
        // Taken out before it runs, so the loader runs once and a nested `image()` call cannot
        // start it again.
        auto load = std::move(loader_);
        loader_ = nullptr;
        auto made = load();
        if (made && made->width == width_ && made->height == height_) {
            image_ = std::move(*made);
            BleedEdges(image_);
        } else {
            image_ = ImageRGBA(width_, height_);
        }
    }
    return image_;
}

void Texture::SetImage(ImageRGBA image) {
    loader_ = nullptr;
    image_ = std::move(image);
    width_ = image_.width;
    height_ = image_.height;
    BleedEdges(image_);
    ++version_;
}

bool Texture::LoadImage(const std::vector<std::uint8_t>& bytes) {
    // The stream reads `bytes` in place, without a copy; the 1 passed below makes the decoder
    // close it, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Debug::LogError(std::string("Cannot decode image bytes: ") + IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Debug::LogError(std::string("Cannot convert image bytes: ") + SDL_GetError());
        return false;
    }
    ImageRGBA img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may exceed width * 4.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(img.At(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(img.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    SetImage(std::move(img));
    return true;
}

void Texture::AddListener(Listener* listener) {
    Listeners().push_back(listener);
}

void Texture::RemoveListener(Listener* listener) {
    std::erase(Listeners(), listener);
}

}  // namespace engine
