#pragma once
// The game's typeface (DejaVu Sans Bold), found through fontconfig, at a given pixel size.
// Everything works without a display; when no font file can be found at all, measurements fall
// back to an estimate and texts draw nothing (with one error in the log).
//
// Faces (one per pixel size and outline) are kept in a cache of a level's worth of sizes, least
// recently used first out, so that texts scaled through many sizes over a session do not keep a
// face for each for good; the font file is read into memory once and every face is opened from
// there.
//
// Lines of printable ASCII are measured from a table per pixel size of glyph extents and advances
// (in 1/64 pixel, as the font library places glyphs), learnt once per glyph and kept when the face
// closes: measuring a score never shown before, at a size measured before, then opens nothing and
// allocates nothing. The tables are learnt from a face of their own, set to each size in turn, and
// a size's glyphs can be learnt ahead of play (Prepare), as the font library allocates as it loads
// each glyph. Other text is measured by the font library.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
  public:
    /// Most faces kept open by default.
    static constexpr std::size_t kDefaultFaceCapacity = 64;

    /// Uses this font file instead of searching (a setting); empty goes back to searching.
    static void SetPath(const std::filesystem::path& file);
    /// The font file in use; empty when none was found.
    static const std::filesystem::path& path();
    /// The face at `pixelSize` with an outline of `outline` pixels; null when there is no font.
    /// Valid until the next call that may open a face (Get, MeasureLine, LineSkip): the two most
    /// recently asked for stay open together.
    static TTF_Font* Get(int pixelSize, int outline = 0);
    static bool available();
    /// Size in pixels of one line of text (no outline).
    static Vector2 MeasureLine(std::string_view text, int pixelSize);
    /// Every printable ASCII glyph.
    static constexpr std::string_view kPrintable =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
        "abcdefghijklmnopqrstuvwxyz{|}~";
    /// The glyphs of numbers as the game writes them (scores, counters, timers, bonuses).
    static constexpr std::string_view kNumerals = "0123456789 +-.,:/%x";

    /// Learns the glyph table of `pixelSize` for the printable ASCII glyphs among `glyphs`, so
    /// that lines of them at that size are measured from it from then on, allocating nothing.
    static void Prepare(int pixelSize, std::string_view glyphs = kPrintable);
    /// Distance between baselines of consecutive lines.
    static int LineSkip(int pixelSize);
    /// Most faces kept open (at least 2); closes the least recently used past it.
    static void SetFaceCapacity(std::size_t n);
    /// Faces open now.
    static std::size_t openFaces();
    /// Faces opened since the start (a measure of how well the cache serves).
    static std::size_t facesOpened();
    /// Closes every face and lets the file's bytes go (shutdown, or before changing the path).
    static void CloseAll();
};

}  // namespace engine
