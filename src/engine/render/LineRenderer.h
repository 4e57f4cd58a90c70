#pragma once
// A polyline with a width that runs from startWidth to endWidth and a colour from startColor to
// endColor; optionally rounded ends, optionally textured with a sprite stretched along the whole
// line or tiled (one tile every `width × aspect of the sprite` along it).
#include <memory>
#include <vector>

#include "engine/Fields.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

enum class LineTextureMode { Stretch, Tile };

template <>
struct EnumNames<LineTextureMode> {
    static std::vector<std::pair<const char*, LineTextureMode>> names() {
        return {{"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile}};
    }
};

class LineRenderer : public Renderer {
  public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n);
    Vector3 GetPosition(int i) const;
    void SetPosition(int i, Vector3 p);
    void SetPositions(const std::vector<Vector3>& points);
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// Points in world space (true) or in the object's local space (false).
    bool useWorldSpace = true;
    /// Segments of each rounded end; 0 gives square ends.
    int numCapVertices = 0;
    /// The roundest cap an asset may ask for.
    static constexpr int kMaxCapVertices = 90;
    std::shared_ptr<Sprite> sprite;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    void SetColor(Color c) { startColor = endColor = c; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    Bounds bounds() const override;
    void Collect(DrawListBuilder& builder) override;
    /// Fields: "positions", "startWidth", "endWidth", "widthMultiplier", "startColor",
    /// "endColor", "useWorldSpace", "numCapVertices", "sprite", "textureMode" and the renderer's.
    void Serialize(Fields& f) override;

  private:
    struct Station {
        Vector2 pos, normal;
        float halfWidth, u;
        Color color;
    };
    Vector2 WorldPoint(size_t i) const;
    void AddCap(Vector2 center, Vector2 dir, float halfWidth, Color color, float u);

    std::vector<Vector3> positions_;
    // Scratch reused every frame.
    std::vector<Vector2> world_;
    std::vector<float> along_;
    std::vector<Station> stations_;
    std::vector<DrawVertex> verts_;
    std::vector<std::uint32_t> indices_;
    const DrawListBuilder* builder_ = nullptr;
};

}  // namespace engine
