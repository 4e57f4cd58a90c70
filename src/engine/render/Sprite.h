#pragma once
// A piece of a texture drawn as a picture in the world or on a canvas.
//
// `rect` is in texture pixels with its origin at the bottom-left of the texture; `pivot` is the
// point (0..1 of the rect, from the bottom-left) placed at the owner's position; the world size
// is rect size / pixelsPerUnit.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// 9-slice borders in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    /// The borders divided by `k` (art pixels to drawing units), shrunk evenly on an axis where
    /// the two would not fit into `width` or `height`.
    SpriteBorder FittedInto(float k, float width, float height) const {
        SpriteBorder b{left / k, bottom / k, right / k, top / k};
        if (b.left + b.right > width && b.left + b.right > 0) {
            const float s = width / (b.left + b.right);
            b.left *= s;
            b.right *= s;
        }
        if (b.bottom + b.top > height && b.bottom + b.top > 0) {
            const float s = height / (b.bottom + b.top);
            b.bottom *= s;
            b.top *= s;
        }
        return b;
    }
};

class Sprite {
  public:
    /// Art pixels that make one world unit when nothing else is said (a ball is 128 across).
    static constexpr float kDefaultPixelsPerUnit = 128.0f;

    /// The sprite of a resource path ("Sprites/ball_0"): assets/Sprites/ball_0.svg rasterised at
    /// the current raster scale, or a .png of that name. Cached by path. The SVG's root element
    /// may carry `data-pivot="x y"`, `data-border="left bottom right top"` (art pixels) and
    /// `data-ppu="n"` (art pixels per world unit). Logs and returns null when the file is
    /// missing or unreadable.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    /// Wraps part of a texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot, float pixelsPerUnit = 100.0f,
                                          SpriteBorder border = {});
    static void ClearCache();

    /// Texture pixels per art pixel for vector art loaded from now on (1 at a 960 px tall
    /// window); set by the renderer from the window size.
    static void SetRasterScale(float scale);
    static float rasterScale();

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder border() const { return border_; }
    const std::string& name() const { return name_; }
    /// Size in world units.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    /// Size in art pixels (what a canvas at reference resolution shows 1:1).
    Vector2 nativeSize() const { return {rect_.width / artScale_, rect_.height / artScale_}; }
    /// Texture pixels per art pixel of this sprite.
    float artScale() const { return artScale_; }

    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    void SetBorder(SpriteBorder border) { border_ = border; }

    /// UV corners (0..1, v from the top row) of the rect.
    float u0() const;
    float v0() const;
    float u1() const;
    float v1() const;

  private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    float artScale_ = 1.0f;
    SpriteBorder border_;
    std::string name_;
};

}  // namespace engine
