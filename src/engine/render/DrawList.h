#pragma once
// One frame's drawing, backend-neutral: textured quads, triangle meshes and texts in screen pixels
// (origin top-left, y down, as the backends draw), each with a sort key. Built by the renderer,
// sorted by (pass, sorting layer, order in layer, submission), then drawn by one backend. The
// vectors keep their capacity from frame to frame.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Texture;
class TextImage;
class Object;

struct DrawVertex {
    float x = 0, y = 0;  ///< screen pixels, y down
    float u = 0, v = 0;  ///< texture coordinates, v from the top row
    Color color;
};

enum class DrawKind : std::uint8_t {
    Quad,  ///< four vertices: the picture's top-left, top-right, bottom-right, bottom-left
    Mesh,  ///< indexed triangles
};

struct DrawItem {
    DrawKind kind = DrawKind::Quad;
    int pass = 0;   ///< cameras in drawing order, then overlay canvases
    int layer = 0;  ///< sorting layer value
    int order = 0;  ///< order within the layer
    std::uint32_t seq = 0;
    const Texture* texture = nullptr;  ///< null: flat colour (or the text's own texture)
    TextImage* text = nullptr;         ///< set for a text quad
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
    int clip = -1;                   ///< index into clipRects(); -1: the whole target
    const Object* source = nullptr;  ///< the renderer or graphic that made the item
};

class DrawList {
  public:
    void Clear(int width, int height);

    /// Adds a quad; `v` holds four vertices (top-left, top-right, bottom-right, bottom-left).
    DrawItem& AddQuad(const DrawItem& key, const DrawVertex* v);
    /// Adds triangles; indices are relative to `v`.
    DrawItem& AddMesh(const DrawItem& key, const DrawVertex* v, std::uint32_t vertexCount,
                      const std::uint32_t* indices, std::uint32_t indexCount);
    /// A scissor rectangle in screen pixels (y down); returns its index.
    int AddClipRect(Rect r);
    void Sort();

    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Rect>& clipRects() const { return clips_; }
    int width() const { return width_; }
    int height() const { return height_; }

    Color clearColor = Color::black();

  private:
    std::vector<DrawItem> items_;
    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Rect> clips_;
    std::uint32_t nextSeq_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
