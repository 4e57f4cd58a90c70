#include "engine/render/Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {
struct State {
    std::filesystem::path override;
    std::filesystem::path found;
    bool searched = false;
    bool ttfReady = false;
    bool warned = false;
    std::map<std::pair<int, int>, TTF_Font*> faces;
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
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 64);
    auto key = std::make_pair(pixelSize, outline);
    if (auto it = s.faces.find(key); it != s.faces.end()) return it->second;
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
    TTF_Font* face = file.empty() ? nullptr : TTF_OpenFont(file.string().c_str(), pixelSize);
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
    s.faces.emplace(key, face);
    return face;
}

Vector2 Font::MeasureLine(const std::string& text, int pixelSize) {
    TTF_Font* face = Get(pixelSize);
    if (!face) {
        // An estimate close to the real face, so layouts stay sensible.
        return {0.62f * static_cast<float>(pixelSize) * static_cast<float>(text.size()),
                1.17f * static_cast<float>(pixelSize)};
    }
    int w = 0, h = 0;
    if (!text.empty()) TTF_SizeUTF8(face, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(face))};
}

int Font::LineSkip(int pixelSize) {
    TTF_Font* face = Get(pixelSize);
    return face ? TTF_FontLineSkip(face) : static_cast<int>(1.17f * static_cast<float>(pixelSize));
}

void Font::CloseAll() {
    State& s = S();
    for (auto& [key, face] : s.faces)
        TTF_CloseFont(face);
    s.faces.clear();
}

}  // namespace engine
