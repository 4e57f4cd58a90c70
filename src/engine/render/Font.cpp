#include "engine/render/Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr int kLargest = 512;

struct State {
    std::filesystem::path override;
    std::filesystem::path found;
    bool searched = false;
    bool ttfReady = false;
    bool warned = false;
    /// The font file's bytes, read once; faces are opened over them.
    std::vector<unsigned char> bytes;
    bool bytesRead = false;
    struct Glyph {
        bool known = false;
        int minx = 0, maxx = 0;  ///< ink extent from the pen, whole pixels
        int advance = 0;         ///< 1/64 pixel
    };
    /// A pixel size's line metrics and printable ASCII glyphs, learnt as first measured.
    struct Metrics {
        int height = 0, lineSkip = 0;
        std::array<Glyph, 128> glyphs;
    };
    struct Face {
        int size, outline;
        TTF_Font* font;
    };
    std::list<Face> faces;  ///< most recently used first
    /// A face of its own that the glyph tables are learnt from, set to each size in turn: a size
    /// met for the first time then opens no face.
    TTF_Font* measuring = nullptr;
    int measuringSize = 0;
    std::size_t capacity = Font::kDefaultFaceCapacity;
    std::size_t opened = 0;
    /// By pixel size, kept past their faces: a size measured once is measured again without
    /// opening its face.
    std::array<std::unique_ptr<Metrics>, kLargest + 1> metrics;
    /// Each glyph's advance at the largest size, 1/64 pixel; -1 until measured.
    std::array<int, 128> largestAdvance = Unmeasured();
    static std::array<int, 128> Unmeasured() {
        std::array<int, 128> a{};
        a.fill(-1);
        return a;
    }
};

State& S() {
    static State s;
    return s;
}

std::filesystem::path Search() {
    std::filesystem::path result;
    // A private configuration, released after the search: the process-wide one belongs to the
    // vector art library.
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold"));
        if (pattern) {
            FcConfigSubstitute(config, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult res = FcResultNoMatch;
            FcPattern* match = FcFontMatch(config, pattern, &res);
            if (match) {
                FcChar8* file = nullptr;
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                    result = reinterpret_cast<const char*>(file);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
        FcConfigDestroy(config);
    }
    std::error_code ec;
    if (result.empty() || !std::filesystem::is_regular_file(result, ec))
        result = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!std::filesystem::is_regular_file(result, ec)) result.clear();
    return result;
}

// The advance of a glyph in 1/64 pixel at `face`'s size. The font library only tells whole pixels
// of it; a run of 128 of the glyph, placed as it places them (each pen position floored to a
// pixel), is as wide as max(floor(127 a / 64) + maxx, floor(128 a / 64)) - min(0, minx), which
// differs for each whole a, so its measured width gives the exact advance.
int MeasureAdvance(TTF_Font* face, char c) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, whole = 0;
    TTF_GlyphMetrics32(face, static_cast<unsigned char>(c), &minx, &maxx, &miny, &maxy, &whole);
    const std::string run(128, c);
    int w = 0, h = 0;
    TTF_SizeUTF8(face, run.c_str(), &w, &h);
    for (int a = std::max(0, (whole - 1) * 64); a <= (whole + 1) * 64; ++a)
        if (std::max(((127 * a) >> 6) + maxx, (128 * a) >> 6) - std::min(0, minx) == w) return a;
    return whole * 64;
}

// A face over the bytes in memory (read now if need be); null when the file cannot be read.
TTF_Font* Open(State& s, const std::filesystem::path& file, int pixelSize) {
    if (!s.bytesRead) {
        s.bytesRead = true;
        std::ifstream in(file, std::ios::binary);
        s.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (s.bytes.empty()) return TTF_OpenFont(file.string().c_str(), pixelSize);
    SDL_RWops* rw = SDL_RWFromConstMem(s.bytes.data(), static_cast<int>(s.bytes.size()));
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}
// The measuring face at `pixelSize`; null when there is no font.
TTF_Font* Measuring(State& s, int pixelSize) {
    if (!s.measuring) {
        if (!Font::Get(pixelSize)) return nullptr;  // starts the library, or tells why not
        s.measuring = Open(s, Font::path(), pixelSize);
        if (!s.measuring) return nullptr;
        TTF_SetFontHinting(s.measuring, TTF_HINTING_LIGHT);
        s.measuringSize = pixelSize;
    }
    if (s.measuringSize != pixelSize && TTF_SetFontSize(s.measuring, pixelSize) == 0)
        s.measuringSize = pixelSize;
    return s.measuringSize == pixelSize ? s.measuring : nullptr;
}

// Learns the advances of `text`'s glyphs not known yet. Advances are the font's own, scaled to
// the size and rounded to 1/64 pixel (light hinting leaves them be), so they are measured once, at
// the largest size, and scaled from there: exact for fonts whose units per em are a power of two,
// as the game's are.
void LearnAdvances(State& s, std::string_view text) {
    for (char c : text) {
        int& largest = s.largestAdvance[static_cast<unsigned char>(c)];
        if (largest >= 0) continue;
        TTF_Font* big = Measuring(s, kLargest);
        largest = big ? MeasureAdvance(big, c) : 0;
    }
}

// Learns a glyph's extent at `face`'s size, its advance being known.
void Learn(State& s, TTF_Font* face, int pixelSize, State::Glyph& g, char c) {
    g.known = true;
    int miny = 0, maxy = 0, whole = 0;
    TTF_GlyphMetrics32(face, static_cast<unsigned char>(c), &g.minx, &g.maxx, &miny, &maxy, &whole);
    g.advance =
        (s.largestAdvance[static_cast<unsigned char>(c)] * pixelSize + kLargest / 2) / kLargest;
}

bool PrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; });
}

// Width of a line as the font library lays it out: pens advance in 1/64 pixel, each glyph's ink
// is placed at its pen floored to a pixel, and the line spans the ink and the last pen.
int Width(const State::Metrics& m, std::string_view text) {
    int pen = 0, minx = 0, maxx = 0;
    for (char c : text) {
        const State::Glyph& g = m.glyphs[static_cast<unsigned char>(c)];
        minx = std::min(minx, (pen >> 6) + g.minx);
        maxx = std::max(maxx, (pen >> 6) + g.maxx);
        pen += g.advance;
    }
    return std::max(maxx, pen >> 6) - minx;
}

bool Known(const State::Metrics& m, std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [&m](char c) { return m.glyphs[static_cast<unsigned char>(c)].known; });
}

// The line metrics of `pixelSize` with the glyphs of `text` (printable ASCII) learnt; null when
// there is no font.
const State::Metrics* MetricsFor(int pixelSize, std::string_view text) {
    State& s = S();
    auto& m = s.metrics[static_cast<std::size_t>(pixelSize)];
    if (m && Known(*m, text)) return m.get();
    LearnAdvances(s, text);
    TTF_Font* face = Measuring(s, pixelSize);
    if (!face) return nullptr;
    if (!m) {
        m = std::make_unique<State::Metrics>();
        m->height = TTF_FontHeight(face);
        m->lineSkip = TTF_FontLineSkip(face);
    }
    for (char c : text)
        if (State::Glyph& g = m->glyphs[static_cast<unsigned char>(c)]; !g.known)
            Learn(s, face, pixelSize, g, c);
    return m.get();
}

void Trim(State& s, std::size_t keep) {
    while (s.faces.size() > keep) {
        TTF_CloseFont(s.faces.back().font);
        s.faces.pop_back();
    }
    if (keep == 0 && s.measuring) {
        TTF_CloseFont(s.measuring);
        s.measuring = nullptr;
        s.measuringSize = 0;
    }
}

}  // namespace

void Font::SetPath(const std::filesystem::path& file) {
    CloseAll();
    S().override = file;
    S().warned = false;
}

const std::filesystem::path& Font::path() {
    State& s = S();
    if (!s.override.empty()) return s.override;
    if (!s.searched) {
        s.found = Search();
        s.searched = true;
    }
    return s.found;
}

bool Font::available() {
    return Get(16) != nullptr;
}

TTF_Font* Font::Get(int pixelSize, int outline) {
    State& s = S();
    pixelSize = std::clamp(pixelSize, 1, kLargest);
    outline = std::clamp(outline, 0, 64);
    for (auto it = s.faces.begin(); it != s.faces.end(); ++it) {
        if (it->size != pixelSize || it->outline != outline) continue;
        if (it != s.faces.begin()) s.faces.splice(s.faces.begin(), s.faces, it);
        return s.faces.front().font;
    }
    if (!s.ttfReady) {
        if (TTF_Init() != 0) {
            if (!s.warned)
                Debug::LogError(std::string("Cannot start the font library: ") + TTF_GetError());
            s.warned = true;
            return nullptr;
        }
        s.ttfReady = true;
        std::atexit([] {
            CloseAll();
            TTF_Quit();
        });
    }
    const auto& file = path();
    TTF_Font* face = file.empty() ? nullptr : Open(s, file, pixelSize);
    if (!face) {
        if (!s.warned)
            Debug::LogError(file.empty()
                                ? std::string("No font found for \"DejaVu Sans:bold\"; "
                                              "texts will not be drawn")
                                : "Cannot open font " + file.string() + ": " + TTF_GetError());
        s.warned = true;
        return nullptr;
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(face, outline);
    ++s.opened;
    Trim(s, s.capacity - 1);
    s.faces.push_front({pixelSize, outline, face});
    return face;
}

Vector2 Font::MeasureLine(std::string_view text, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kLargest);
    const State::Metrics* m = PrintableAscii(text) ? MetricsFor(pixelSize, text) : nullptr;
    if (m && Known(*m, text))
        return {static_cast<float>(Width(*m, text)), static_cast<float>(m->height)};
    if (TTF_Font* face = Get(pixelSize)) {
        const std::string line(text);
        int w = 0, h = 0;
        TTF_SizeUTF8(face, line.c_str(), &w, &h);
        return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(face))};
    }
    // No font: an estimate close to the real face, so layouts stay sensible.
    return {0.62f * static_cast<float>(pixelSize) * static_cast<float>(text.size()),
            1.17f * static_cast<float>(pixelSize)};
}

void Font::Prepare(int pixelSize, std::string_view glyphs) {
    std::array<char, 95> wanted{};
    std::array<bool, 128> seen{};
    std::size_t n = 0;
    for (char c : glyphs) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u >= 127 || seen[u]) continue;
        seen[u] = true;
        wanted[n++] = c;
    }
    MetricsFor(std::clamp(pixelSize, 1, kLargest), {wanted.data(), n});
}

int Font::LineSkip(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kLargest);
    const State::Metrics* m = MetricsFor(pixelSize, {});
    return m ? m->lineSkip : static_cast<int>(1.17f * static_cast<float>(pixelSize));
}

void Font::SetFaceCapacity(std::size_t n) {
    State& s = S();
    s.capacity = std::max<std::size_t>(n, 2);
    Trim(s, s.capacity);
}

std::size_t Font::openFaces() {
    return S().faces.size();
}

std::size_t Font::facesOpened() {
    return S().opened;
}

void Font::CloseAll() {
    State& s = S();
    Trim(s, 0);
    for (auto& m : s.metrics)
        m.reset();
    s.largestAdvance = State::Unmeasured();
    s.bytes.clear();
    s.bytes.shrink_to_fit();
    s.bytesRead = false;
}

}  // namespace engine
