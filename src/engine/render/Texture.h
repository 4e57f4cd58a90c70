#pragma once
// Pixels a sprite or a text is drawn from. The CPU picture (straight-alpha RGBA8) is the truth;
// each draw backend keeps its own GPU copy, refreshed when `version()` changes and released when
// the texture dies. Pixels may be produced lazily (vector art is rasterised only when something
// actually draws it, so headless runs never pay for it).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Image.h"

namespace engine {

class Texture {
  public:
    enum class FilterMode { Point, Bilinear };

    /// Told when a texture dies, so GPU copies can be released (draw backends).
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnTextureDestroyed(std::uint64_t id) = 0;
    };

    /// A fully transparent texture of the given size.
    Texture(int width, int height);
    explicit Texture(ImageRGBA image);
    /// Size known now, pixels made by `loader` on first use; a failed load gives a transparent
    /// picture of that size.
    Texture(int width, int height, std::function<std::optional<ImageRGBA>()> loader);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    /// Changes whenever the pixels change.
    std::uint32_t version() const { return version_; }
    /// The pixels (made now if they were deferred).
    const ImageRGBA& image() const;
    bool pixelsLoaded() const { return !loader_; }

    /// Replaces the pixels; the size follows the picture.
    void SetImage(ImageRGBA image);
    /// Decodes PNG or JPEG bytes into this texture. On failure logs, keeps the old pixels and
    /// returns false.
    bool LoadImage(const std::vector<std::uint8_t>& bytes);

    FilterMode filterMode = FilterMode::Bilinear;

    static void AddListener(Listener* listener);
    static void RemoveListener(Listener* listener);

  private:
    int width_ = 0, height_ = 0;
    std::uint64_t id_;
    std::uint32_t version_ = 1;
    mutable ImageRGBA image_;
    mutable std::function<std::optional<ImageRGBA>()> loader_;
};

}  // namespace engine
