#pragma once
// Draws a sprite at its object's transform: tinted, flipped, whole (Simple) or as a 9-slice panel
// stretched to `size` (Sliced). An upright sprite follows its object's position and scale but not
// its rotation (a rolling ball's shading keeps its light in one place).
#include <memory>

#include "engine/Fields.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

enum class SpriteDrawMode { Simple, Sliced };

template <>
struct EnumNames<SpriteDrawMode> {
    static std::vector<std::pair<const char*, SpriteDrawMode>> names() {
        return {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}};
    }
};

class SpriteRenderer : public Renderer {
  public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
    /// Drawn without the object's rotation in the world (position, scale and mirroring kept).
    bool upright() const { return upright_; }
    void SetUpright(bool u) { upright_ = u; }
    /// Drawn size in local units when Sliced (the sprite's own size when Simple).
    Vector2 size() const;
    void SetSize(Vector2 s) { size_ = s; }

    Bounds bounds() const override;
    void Collect(DrawListBuilder& builder) override;
    /// Fields: "sprite" (resource path), "color", "flipX", "flipY", "drawMode", "size",
    /// "upright", "sortingLayerName", "sortingOrder", "maskInteraction".
    void Serialize(Fields& f) override;

  private:
    /// Local rectangle (x0, y0, x1, y1) of the drawn picture, before flipping.
    Rect LocalRect() const;
    /// Local-to-world map it is drawn with.
    Affine2D WorldMap() const;
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
    bool upright_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{1, 1};
    bool sizeSet_ = false;
};

}  // namespace engine
