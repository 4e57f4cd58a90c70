/*
 * Turns a styled text into measured lines and, on first demand, into one texture. Layout runs from
 * the constructor and from Reset, so lines and size are ready before any pixels exist. The first
 * call of texture() then draws those lines, outline under fill, and keeps the result. DropPixels
 * returns the object to the undrawn state, while its line strings stay to be overwritten by the
 * next layout.
 */
#include "engine/render/TextImage.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Clamps before scaling, so out-of-range colours cannot wrap around; halves round up, so 0.5 gives
// 127.5 and then 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// Straight-alpha "over" of a glyph surface (ARGB from the font library) at (ox, oy).
void Composite(ImageRGBA& dst, SDL_Surface* glyphs, int ox, int oy) {
    // RGBA32 fixes the byte order on every platform, which is what lets s[3] be read as alpha
    // below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const int dy = y + oy;
        if (dy < 0 || dy >= dst.height) continue;
        // Rows are stepped by pitch, as SDL may pad them beyond w * 4 bytes.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const int dx = x + ox;
            if (dx < 0 || dx >= dst.width) continue;
            const std::uint8_t* s = row + x * 4;
            std::uint8_t* d = dst.At(dx, dy);
            const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            const float oa = sa + da * (1 - sa);
            // Nothing covers this pixel, and the colour division below would be by zero.
            if (oa <= 0) continue;
            for (int k = 0; k < 3; ++k)
                d[k] = Byte((s[k] / 255.0f * sa + d[k] / 255.0f * da * (1 - sa)) / oa);
            d[3] = Byte(oa);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

// Compares colours as the bytes that get drawn, so differences too small to change a byte do not
// count. The text and the fill's alpha are left out, and outline colours matter only when there is
// an outline.
bool TextStyle::SameLook(const TextStyle& o) const {
    auto rgb = [](const Color& a, const Color& b) {
        return Byte(a.r) == Byte(b.r) && Byte(a.g) == Byte(b.g) && Byte(a.b) == Byte(b.b);
    };
    return pixelSize == o.pixelSize && rgb(color, o.color) && outlinePixels == o.outlinePixels &&
           (outlinePixels == 0 || (rgb(outlineColor, o.outlineColor) &&
                                   Byte(outlineColor.a) == Byte(o.outlineColor.a))) &&
           align == o.align && wrapWidth == o.wrapWidth;
}

TextImage::TextImage(TextStyle style) : style_(std::move(style)) {
    Layout();
}

void TextImage::Reset(const TextStyle& style) {
    style_ = style;
    DropPixels();
    Layout();
}

// Both fields go together: with the flag left set, texture() would keep returning null instead of
// drawing again.
void TextImage::DropPixels() {
    texture_.reset();
    rasterised_ = false;
}

void TextImage::Reserve(std::size_t chars) {
    style_.text.reserve(chars);
    // Every layout has a first line, so its room stays.
    if (lines_.empty()) lines_.emplace_back();
    lines_.front().reserve(chars);
}

// `count` is the number of lines written by the current layout, not lines_.size(); strings left
// from an earlier layout are overwritten in place to reuse their buffers.
void TextImage::Add(std::string_view line, std::size_t& count) {
    if (count == lines_.size()) lines_.emplace_back();
    lines_[count++].assign(line);
}

void TextImage::Wrap(std::string_view line, std::size_t& count) {
    const auto wrap = static_cast<float>(style_.wrapWidth);
    if (style_.wrapWidth <= 0 || Font::MeasureLine(line, style_.pixelSize).x <= wrap) {
        Add(line, count);
        return;
    }
    // Greedy word wrap; a single word wider than the box stays on its own line. The words joined
    // so far are always one stretch of the line, [from, to).
    std::size_t from = 0, to = 0, pos = 0;
    while (pos < line.size()) {
        const std::size_t sp = line.find(' ', pos);
        const std::size_t end = sp == std::string_view::npos ? line.size() : sp;
        // No word is held yet, so leading spaces are skipped. With room for "aa bb", the line "aa
        // bb cc" holds [0, 5), finds [0, 8) too wide, adds "aa bb" and restarts at 6 with "cc".
        if (from == to) {
            from = pos;
        } else if (Font::MeasureLine(line.substr(from, end - from), style_.pixelSize).x > wrap) {
            Add(line.substr(from, to - from), count);
            from = pos;
        }
        to = end;
        if (sp == std::string_view::npos) break;
        pos = sp + 1;
    }
    Add(line.substr(from, to - from), count);
}

// An empty text still yields one empty line, and a trailing newline adds another.
void TextImage::Layout() {
    std::size_t count = 0;
    const std::string_view text = style_.text;
    for (std::size_t start = 0;;) {
        const std::size_t nl = text.find('\n', start);
        Wrap(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start),
             count);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    // Cuts off lines left over from a longer text; the height below relies on the exact number.
    lines_.resize(count);
    lineWidths_.resize(count);
    const float outline = static_cast<float>(style_.outlinePixels);
    float w = 0;
    for (std::size_t i = 0; i < count; ++i) {
        lineWidths_[i] = Font::MeasureLine(lines_[i], style_.pixelSize).x;
        w = std::max(w, lineWidths_[i]);
    }
    const float lineH = Font::MeasureLine("", style_.pixelSize).y;
    const float skip = static_cast<float>(Font::LineSkip(style_.pixelSize));
    const float h = lines_.empty() ? 0 : lineH + skip * static_cast<float>(lines_.size() - 1);
    // With a line height of 20, a skip of 24, three lines and an outline of 2, the height is 20 +
    // 48 + 4 = 72.
    size_ = {std::ceil(w + 2 * outline), std::ceil(h + 2 * outline)};
}

TextImage::~TextImage() = default;

std::size_t TextImage::rasterBytes() const {
    return texture_ ? static_cast<std::size_t>(texture_->width()) *
                          static_cast<std::size_t>(texture_->height()) * 4
                    : 0;
}

const Texture* TextImage::texture() {
    if (rasterised_) return texture_.get();
    // Set before the work, so a failed attempt is not repeated on every call; null stays the
    // answer until DropPixels.
    rasterised_ = true;
    TTF_Font* fill = Font::Get(style_.pixelSize);
    TTF_Font* outline =
        style_.outlinePixels > 0 ? Font::Get(style_.pixelSize, style_.outlinePixels) : nullptr;
    const int w = static_cast<int>(size_.x), h = static_cast<int>(size_.y);
    if (!fill || w <= 0 || h <= 0) return nullptr;
    ImageRGBA img(w, h);
    const int o = style_.outlinePixels;
    const int skip = Font::LineSkip(style_.pixelSize);
    auto colour = [](Color c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), 255}; };
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        // Room left beside the line inside the outline margins. For a width of 104, an outline of
        // 2 and a line of 60 it is 40, so x is 2, 22 or 42 for left, centre and right.
        const float free = size_.x - 2 * static_cast<float>(o) - lineWidths_[i];
        const int x = o + static_cast<int>(style_.align == TextAlign::Left     ? 0
                                           : style_.align == TextAlign::Center ? free / 2
                                                                               : free);
        const int y = o + static_cast<int>(i) * skip;
        if (outline) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outline, lines_[i].c_str(),
                                                        colour(style_.outlineColor))) {
                // Drawn first so that the fill covers its inside, and shifted back by `o` because
                // outlined glyphs extend that far past the plain ones on each side.
                Composite(img, s, x - o, y - o);
                SDL_FreeSurface(s);
            }
        }
        if (SDL_Surface* s =
                TTF_RenderUTF8_Blended(fill, lines_[i].c_str(), colour(style_.color))) {
            Composite(img, s, x, y);
            SDL_FreeSurface(s);
        }
    }
    texture_ = std::make_unique<Texture>(std::move(img));
    return texture_.get();
}

}  // namespace engine
