#pragma once
// The game's typeface (DejaVu Sans Bold), found through fontconfig, at a given pixel size.
// Everything works without a display; when no font file can be found at all, measurements fall
// back to an estimate and texts draw nothing (with one error in the log).
#include <filesystem>
#include <string>

#include "engine/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
  public:
    /// Uses this font file instead of searching (a setting); empty goes back to searching.
    static void SetPath(const std::filesystem::path& file);
    /// The font file in use; empty when none was found.
    static const std::filesystem::path& path();
    /// The face at `pixelSize` with an outline of `outline` pixels; null when there is no font.
    static TTF_Font* Get(int pixelSize, int outline = 0);
    static bool available();
    /// Size in pixels of one line of text (no outline).
    static Vector2 MeasureLine(const std::string& text, int pixelSize);
    /// Distance between baselines of consecutive lines.
    static int LineSkip(int pixelSize);
    /// Closes every face (shutdown, or before changing the path).
    static void CloseAll();
};

}  // namespace engine
