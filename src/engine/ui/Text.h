#pragma once
// A string drawn in the game's font inside its rectangle: size in canvas units, colour, one of
// nine alignments, an optional outline under the fill, words wrapped to the width.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextImage.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static std::vector<std::pair<const char*, TextAnchor>> names() {
        return {
            {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
            {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
            {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
            {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
            {"LowerRight", TextAnchor::LowerRight}};
    }
};

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    int fontSize = 48;  ///< canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color outlineColor{0.08f, 0.12f, 0.16f, 1.0f};
    float outlineWidth = 0.0f;  ///< canvas units; 0 draws no outline
    /// Wrap words at the rectangle's width (otherwise each line runs on).
    bool wrap = true;

    /// Size the text takes in canvas units at its font size (lines and wrap included).
    Vector2 preferredSize();
    float preferredWidth() { return preferredSize().x; }
    float preferredHeight() { return preferredSize().y; }

    /// Learns the glyph tables of every size the text may be laid out at on a canvas of pixel
    /// scale `pixelScale` (once per font size and scale), so that laying it out there allocates
    /// nothing: at rest in any printable ASCII, growing or shrinking in the glyphs it shows now
    /// and those of numbers.
    void Prepare(float pixelScale);
    /// Prepares every text under `root`, hidden ones included.
    static void PrepareUnder(const GameObject& root, float pixelScale);

    void Collect(UiDrawContext& ctx) override;
    /// Fields: "text", "fontSize", "color", "alignment", "outlineColor", "outlineWidth", "wrap",
    /// "raycastTarget".
    void Serialize(Fields& f) override;

  private:
    /// Everything of the style but the string, at a pixel scale.
    TextStyle LookAt(float pixelScale);
    std::string text_;
    std::shared_ptr<TextImage> image_;
    /// The style asked of the cache, kept so that a long string is copied into it in place.
    TextStyle wanted_;
    int preparedSize_ = 0;
    float preparedBase_ = 0.0f;
};

}  // namespace engine
