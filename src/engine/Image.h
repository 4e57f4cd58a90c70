#pragma once
// A plain RGBA8 picture in memory: what the rasteriser produces and what textures are made from.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

/// Pixels are RGBA8 with straight (not premultiplied) alpha, rows top to bottom, no padding.
struct ImageRGBA {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    ImageRGBA() = default;
    /// A fully transparent picture of the given size.
    ImageRGBA(int w, int h);

    bool Empty() const { return width <= 0 || height <= 0; }
    /// Pointer to the four bytes of pixel (x, y); the caller keeps x and y in range.
    std::uint8_t* At(int x, int y) {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }

    /// Writes a PNG; logs and returns false when the file cannot be written.
    bool SavePng(const std::filesystem::path& file) const;
    /// Reads a PNG or JPEG and converts it to RGBA8; logs and returns nullopt on failure.
    static std::optional<ImageRGBA> LoadFile(const std::filesystem::path& file);
};

}  // namespace engine
