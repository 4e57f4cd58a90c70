#pragma once
// Walks the canvases: lays them out before each frame, adds their graphics to the draw list in
// hierarchy order (with groups, rectangle masks and nested sorting), and finds the topmost
// graphic under a screen point for the pointer hit test.
#include "engine/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawListBuilder.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

class CanvasDrawer : public DrawListBuilder::Collector {
  public:
    /// Registers the drawer with the renderer (once).
    static void Ensure();
    /// Lays out every enabled root canvas for the current screen.
    static void Layout();
    /// The topmost raycast-target graphic under a screen point (pixels, origin bottom-left) on an
    /// enabled canvas; null when the point is over no interface.
    static Graphic* Raycast(Vector2 screenPoint);

    void Prepare(const DrawListBuilder&) override { Layout(); }
    void CollectWorld(DrawListBuilder& b) override;
    void CollectOverlay(DrawListBuilder& b) override;

  private:
    struct HitState;
    static void DrawCanvas(DrawListBuilder& b, Canvas& canvas, const Affine2D& rootToTarget,
                           float pixelScale);
    static void DrawWalk(DrawListBuilder& b, GameObject* g, const Affine2D& parent, float alpha,
                         float pixelScale);
    static void HitWalk(HitState& s, GameObject* g, const Affine2D& parent);
};

}  // namespace engine
