#pragma once
// A filled polygon given as triangles in local space (the game triangulates its outlines), in a
// flat colour or textured with a sprite: stretched over the polygon's bounds, or tiled at the
// sprite's world size (the tiles are cut on the CPU once, when the shape changes).
#include <memory>
#include <span>
#include <vector>

#include "engine/Fields.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

enum class PolygonTextureMode { Stretch, Tile };

template <>
struct EnumNames<PolygonTextureMode> {
    static std::vector<std::pair<const char*, PolygonTextureMode>> names() {
        return {{"Stretch", PolygonTextureMode::Stretch}, {"Tile", PolygonTextureMode::Tile}};
    }
};

class PolygonRenderer : public Renderer {
  public:
    /// Points in local space, three indices per triangle.
    void SetPolygon(std::vector<Vector2> vertices, std::vector<int> triangles);
    /// The same, copied into the buffers already held: a shape that changes often (a wave)
    /// allocates nothing once it has been set at its size.
    void SetPolygon(std::span<const Vector2> vertices, std::span<const int> triangles);
    const std::vector<Vector2>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s);
    PolygonTextureMode textureMode() const { return textureMode_; }
    void SetTextureMode(PolygonTextureMode m);

    Bounds bounds() const override;
    void Collect(DrawListBuilder& builder) override;
    /// Fields: "vertices", "triangles", "color", "sprite", "textureMode" and the renderer's.
    void Serialize(Fields& f) override;

  private:
    struct LocalVertex {
        Vector2 pos;
        float u, v;
    };
    void Rebuild();

    std::vector<Vector2> vertices_;
    std::vector<int> triangles_;
    Color color_ = Color::white();
    std::shared_ptr<Sprite> sprite_;
    PolygonTextureMode textureMode_ = PolygonTextureMode::Stretch;
    bool dirty_ = true;
    std::vector<LocalVertex> mesh_;
    std::vector<std::uint32_t> meshIndices_;
    std::vector<DrawVertex> screen_;
};

}  // namespace engine
