#pragma once
// A sprite (or a flat colour when there is none) filling its rectangle: whole, 9-sliced, or
// partly filled (horizontally, vertically or radially, for bars and timers).
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    /// 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }
    /// Sizes the rectangle to the sprite's size in art pixels.
    void SetNativeSize();

    void Collect(UiDrawContext& ctx) override;
    /// Fields: "sprite", "color", "raycastTarget", "type", "fillMethod", "fillOrigin",
    /// "fillAmount", "fillClockwise", "preserveAspect", "pixelsPerUnitMultiplier".
    void Serialize(Fields& f) override;

  private:
    Rect DrawRect();
    void CollectSliced(UiDrawContext& ctx, Rect r, Color c);
    void CollectRadial(UiDrawContext& ctx, Rect r, Color c);

    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
    std::vector<DrawVertex> verts_;
    std::vector<std::uint32_t> indices_;
};

template <>
struct EnumNames<Image::Type> {
    static std::vector<std::pair<const char*, Image::Type>> names() {
        return {{"Simple", Image::Type::Simple},
                {"Sliced", Image::Type::Sliced},
                {"Filled", Image::Type::Filled}};
    }
};
template <>
struct EnumNames<Image::FillMethod> {
    static std::vector<std::pair<const char*, Image::FillMethod>> names() {
        return {{"Horizontal", Image::FillMethod::Horizontal},
                {"Vertical", Image::FillMethod::Vertical},
                {"Radial360", Image::FillMethod::Radial360}};
    }
};

}  // namespace engine
