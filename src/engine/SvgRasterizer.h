#pragma once
// Turns the game's vector art into pixels at the size it is drawn.
#include <filesystem>
#include <optional>

#include "engine/Image.h"

namespace engine {

/// SVG to RGBA8. Call from the main thread only: the underlying SVG and vector libraries keep
/// per-process state (font maps, caches) that is not meant to be shared across threads here.
class SvgRasterizer {
  public:
    /// Renders the whole document scaled to fit widthPx x heightPx (aspect ratio kept, centred,
    /// transparent elsewhere). Logs an error naming the file and returns nullopt for a missing or
    /// malformed file or a non-positive size.
    static std::optional<ImageRGBA> Rasterize(const std::filesystem::path& svg, int widthPx,
                                              int heightPx);
    /// Renders at the given height with the width that keeps the document's aspect ratio.
    static std::optional<ImageRGBA> RasterizeToHeight(const std::filesystem::path& svg,
                                                      int heightPx);
};

}  // namespace engine
