#pragma once
// A string laid out in the game's font at one pixel size: lines (explicit breaks, and word wrap
// within a width), aligned left, centre or right, in a colour with an optional outline drawn under
// the fill. It is measured at once; its texture is made only when a backend draws it. One can be
// laid out again with another text, its buffers reused, so a cache recycling it allocates nothing.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Texture;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string text;
    int pixelSize = 32;
    Color color = Color::white();  ///< alpha is ignored: it is applied when drawing
    Color outlineColor = Color::black();
    int outlinePixels = 0;
    TextAlign align = TextAlign::Left;
    int wrapWidth = 0;  ///< pixels; 0 keeps each line whole

    /// Same size, colours, outline, alignment and wrap (the string aside).
    bool SameLook(const TextStyle& o) const;
    bool operator==(const TextStyle& o) const { return text == o.text && SameLook(o); }
};

class TextImage {
  public:
    explicit TextImage(TextStyle style);
    ~TextImage();

    /// Becomes the text of `style`, laid out afresh; its pixels go.
    void Reset(const TextStyle& style);
    /// Lets the pixels go (made again when next drawn).
    void DropPixels();
    /// Room for a string and a first line of `chars` characters, kept when laid out again.
    void Reserve(std::size_t chars);

    const TextStyle& style() const { return style_; }
    /// Size of the laid-out block in pixels, outline included.
    Vector2 size() const { return size_; }
    const std::vector<std::string>& lines() const { return lines_; }
    /// The pixels (rasterised on first call); null when there is no font or no text.
    const Texture* texture();
    /// Bytes its pixels take (0 until rasterised).
    std::size_t rasterBytes() const;

  private:
    void Layout();
    /// Adds `line` as it wraps within the width.
    void Wrap(std::string_view line, std::size_t& count);
    void Add(std::string_view line, std::size_t& count);

    TextStyle style_;
    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;
    Vector2 size_;
    std::unique_ptr<Texture> texture_;
    bool rasterised_ = false;
};

}  // namespace engine
