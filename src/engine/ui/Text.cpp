#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Font.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(Text)

namespace {
// Raster scales beyond the canvas's own, in steps per octave, from a quarter of it to twice it.
constexpr int kScaleSteps = 8;
constexpr int kLowestStep = -2 * kScaleSteps;
constexpr int kHighestStep = kScaleSteps;

float StepScale(float base, int step) {
    return base * std::exp2(static_cast<float>(step) / static_cast<float>(kScaleSteps));
}

int PixelSize(int fontSize, float pixelScale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale)));
}

void PrepareWalk(const GameObject& g, float base) {
    for (const auto& comp : g.components())
        if (auto* text = dynamic_cast<Text*>(comp.get())) text->Prepare(base);
    for (const auto& child : g.children())
        PrepareWalk(*child, base);
}
}  // namespace

TextStyle Text::LookAt(float pixelScale) {
    TextStyle st;
    st.pixelSize = PixelSize(fontSize, pixelScale);
    st.color = DrawColor(1.0f);
    st.outlineColor = outlineColor;
    st.outlinePixels = outlineWidth > 0
                           ? std::max(1, static_cast<int>(std::lround(outlineWidth * pixelScale)))
                           : 0;
    const int column = static_cast<int>(alignment) % 3;
    st.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    st.wrapWidth =
        wrap ? std::max(1, static_cast<int>(std::floor(rectTransform()->rect().width * pixelScale)))
             : 0;
    return st;
}

void Text::Prepare(float pixelScale) {
    const float base = std::max(pixelScale, 1e-3f);
    if (preparedSize_ == fontSize && preparedBase_ == base) return;
    preparedSize_ = fontSize;
    preparedBase_ = base;
    wanted_.text.reserve(text_.size());
    // Whole at rest; at the other steps, those a text passes through as it moves, the glyphs it
    // shows and those of numbers (a jolting score shows new ones).
    Font::Prepare(PixelSize(fontSize, base));
    for (int step = kLowestStep; step <= kHighestStep; ++step) {
        const int size = PixelSize(fontSize, StepScale(base, step));
        Font::Prepare(size, text_);
        Font::Prepare(size, Font::kNumerals);
    }
    // Beyond ASCII the font library measures, which allocates: such a text (a check mark) is laid
    // out at rest now and kept, to show as it is.
    const bool ascii =
        std::all_of(text_.begin(), text_.end(), [](char c) { return c >= 32 && c < 127; });
    if (!ascii && (!image_ || image_->style().text != text_)) {
        wanted_ = LookAt(base);
        wanted_.text = text_;
        image_ = TextCache::Get(wanted_);
    }
}

void Text::PrepareUnder(const GameObject& root, float pixelScale) {
    PrepareWalk(root, pixelScale);
}

Vector2 Text::preferredSize() {
    // Measured at the canvas's current scale so the answer matches what is drawn.
    Canvas* c = canvas();
    const float scale = c ? std::max(c->rootCanvas()->scaleFactor(), 1e-3f) : 1.0f;
    wanted_ = LookAt(scale);
    wanted_.text = text_;
    if (!image_ || !(image_->style() == wanted_)) {
        Font::Prepare(wanted_.pixelSize);
        image_ = TextCache::Get(wanted_);
    }
    return image_->size() / scale;
}

void Text::Collect(UiDrawContext& ctx) {
    if (text_.empty()) return;
    const Color c = DrawColor(ctx.alpha);
    if (c.a <= 0) return;
    // Rasterised at about the size it covers on the target, so a text under a scaled parent
    // inside its canvas is as sharp, and its outline as thick, as one placed directly. Scales
    // beyond the canvas's own go in steps of an eighth of an octave, rounded up, and the quad
    // takes up the rest; past the steps at either end the quad scales alone. A popup growing,
    // shrinking or jolting is then laid out only at sizes whose glyph tables were learnt whole
    // when it was first drawn, which allocates nothing.
    const Vector2 unit = ctx.toTarget.ApplyVector({1, 0});
    const float exact = std::max(std::sqrt(unit.x * unit.x + unit.y * unit.y), 1e-3f);
    const float base = std::max(ctx.pixelScale, 1e-3f);
    Prepare(base);
    const float steps = std::ceil(std::log2(exact / base) * kScaleSteps - 1e-3f);
    const float scale =
        StepScale(base, static_cast<int>(std::clamp(steps, static_cast<float>(kLowestStep),
                                                    static_cast<float>(kHighestStep))));
    // Compared without the string copied: a style is only built when something changed.
    const TextStyle look = LookAt(scale);
    if (!image_ || image_->style().text != text_ || !image_->style().SameLook(look)) {
        wanted_ = look;
        wanted_.text = text_;
        image_ = TextCache::Get(wanted_);
    }
    const Vector2 size = image_->size() / scale;
    const Rect r = rectTransform()->rect();
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float x = column == 0 ? r.x : column == 1 ? r.center().x - size.x / 2 : r.xMax() - size.x;
    const float y = row == 0 ? r.yMax() - size.y : row == 1 ? r.center().y - size.y / 2 : r.y;
    const Affine2D& m = ctx.toTarget;
    const Vector2 corners[4] = {m.Apply({x, y + size.y}), m.Apply({x + size.x, y + size.y}),
                                m.Apply({x + size.x, y}), m.Apply({x, y})};
    // The colour is baked into the text's pixels; only its alpha is applied when drawing.
    const Color tint{1, 1, 1, c.a};
    ctx.builder.Quad(this, nullptr, image_.get(), corners, 0, 0, 1, 1, tint);
}

void Text::Serialize(Fields& f) {
    SerializeGraphic(f);
    f("text", text_)("fontSize", fontSize)("alignment", alignment)("outlineColor", outlineColor)(
        "outlineWidth", outlineWidth)("wrap", wrap);
    if (fontSize < 1) f.Fail("fontSize", "must be at least 1");
}

}  // namespace engine
