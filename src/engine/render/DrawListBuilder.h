#pragma once
// Fills a DrawList for one frame: every camera in drawing order draws the enabled renderers of
// the layers it sees and the world-space canvases; then the overlay canvases draw over it all.
// Renderers call Quad/Mesh with screen-space vertices (use toScreen() to map world points).
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Object;
class Renderer;
class Texture;
class TextImage;

class DrawListBuilder {
  public:
    /// Something outside the world renderers that draws (the canvases).
    class Collector {
      public:
        virtual ~Collector() = default;
        /// Once per frame before anything is collected (layout).
        virtual void Prepare(const DrawListBuilder&) {}
        /// Draws what the camera being built sees (world-space canvases).
        virtual void CollectWorld(DrawListBuilder&) {}
        /// Draws screen-space content; toScreen() maps screen pixels (y up) to the target.
        virtual void CollectOverlay(DrawListBuilder&) {}
    };
    static void AddCollector(Collector* c);
    static void RemoveCollector(Collector* c);

    explicit DrawListBuilder(DrawList& list) : list_(list) {}

    /// Builds the frame for a target of width x height pixels. With `only` set, just that camera
    /// draws and no overlay is added (render to texture).
    void Build(int width, int height, const Camera* only = nullptr);

    // --- for renderers and graphics while they are collected ---
    const Affine2D& toScreen() const { return toScreen_; }
    const Camera* camera() const { return camera_; }
    int targetWidth() const { return width_; }
    int targetHeight() const { return height_; }
    /// Key (pass, layer value, order) for what follows.
    void SetSortKey(int layerValue, int order) {
        layer_ = layerValue;
        order_ = order;
    }
    int sortLayer() const { return layer_; }
    int sortOrder() const { return order_; }
    /// Scissor in screen pixels (y down) for what follows; -1 for none.
    void SetClip(int clipIndex) { clip_ = clipIndex; }
    int currentClip() const { return clip_; }
    int AddClipRect(Rect r) { return list_.AddClipRect(r); }
    /// Clip what follows to the sprite masks (VisibleInsideMask).
    void SetMasked(bool masked) { masked_ = masked; }

    /// `v`: top-left, top-right, bottom-right, bottom-left in screen pixels.
    void Quad(const Object* source, const Texture* texture, TextImage* text, const DrawVertex* v);
    void Mesh(const Object* source, const Texture* texture, const DrawVertex* v,
              std::uint32_t vertexCount, const std::uint32_t* indices, std::uint32_t indexCount);
    /// A quad with uniform colour from four screen corners and a UV rectangle.
    void Quad(const Object* source, const Texture* texture, TextImage* text,
              const Vector2 corners[4], float u0, float v0, float u1, float v1, Color color);

    DrawList& list() { return list_; }

  private:
    /// An item's sorting and clipping as they stand now.
    DrawItem Key(const Object* source, const Texture* texture, TextImage* text) const;
    void CollectMasks();
    void CollectRenderers();
    void EmitClipped(const Object* source, const Texture* texture, TextImage* text,
                     const DrawVertex* v, std::uint32_t vertexCount, const std::uint32_t* indices,
                     std::uint32_t indexCount);

    DrawList& list_;
    Affine2D toScreen_;
    const Camera* camera_ = nullptr;
    int width_ = 0, height_ = 0;
    int pass_ = 0, layer_ = 0, order_ = 0, clip_ = -1;
    bool masked_ = false;
    std::vector<Vector2> maskTriangles_;  ///< screen-space, three points each
    std::vector<DrawVertex> clipIn_, clipOut_, clipScratch_;
    std::vector<DrawVertex> meshVerts_;
    std::vector<std::uint32_t> meshIndices_;
};

}  // namespace engine
