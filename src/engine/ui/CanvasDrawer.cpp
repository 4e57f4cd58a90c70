/*
 * Flattens the canvas trees into the draw list and tests points against those same trees. A walk
 * enters at each root canvas with its parent's world transform and multiplies in one local
 * transform per object on the way down. Both walks read rectangles that Layout has set: Prepare
 * runs it for drawing, and Raycast calls it itself. The current sort key travels as shared state,
 * in the builder or in HitState, and each walk puts back what it changed so that siblings start
 * alike. Both visit an object before its children, so on equal keys the graphic drawn last also
 * wins the hit.
 */
#include "engine/ui/CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/PointBounds.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Works in the plane: z of position and scale is dropped, so depth has no effect on drawing or
// hits here.
Affine2D Local(const Transform& t) {
    const Vector3 p = t.localPosition(), s = t.localScale();
    return Affine2D::TRS({p.x, p.y}, t.localRotation(), {s.x, s.y});
}

// A parent is updated before its children, so a child that reads its parent's rectangle finds the
// value of this pass. An inactive branch keeps its old layout.
void LayoutWalk(GameObject* g) {
    if (!g->activeInHierarchy()) return;
    if (auto* rt = g->GetComponent<RectTransform>()) rt->UpdateLayout();
    for (auto& child : g->children())
        LayoutWalk(child.get());
}

// The result is axis-aligned, so a rotated rectangle yields its larger bounding box: a unit square
// turned by 45 degrees gives a box about 1.41 wide.
Rect Bounds4(const Vector2 (&p)[4]) {
    return PointBounds::Of(p).rect();
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give an empty one, not a negative size: x 0..10 with x 20..30
    // has x0 = 20 and x1 = 10, and becomes 20..20.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Camera canvases are ranked by camera index, so this large value puts overlays above them.
constexpr int kOverlayRank = 1 << 20;
}  // namespace

// The first group of fields describes the place the walk has reached; the best* fields keep the
// key of the winner so far.
struct CanvasDrawer::HitState {
    Vector2 point;  ///< in the canvas root's space (screen pixels or world units)
    int rank = 0, layer = 0, order = 0;
    int seq = 0;
    Graphic* best = nullptr;
    int bestRank = 0, bestLayer = 0, bestOrder = 0, bestSeq = 0;
};

void CanvasDrawer::Ensure() {
    // Static because the builder is given its address and goes on using it after this call.
    static CanvasDrawer drawer;
    static bool added = false;
    if (!added) DrawListBuilder::AddCollector(&drawer);
    added = true;
}

void CanvasDrawer::Layout() {
    for (Canvas* c : Canvas::all()) {
        if (!c->isRootCanvas()) continue;
        // The root rectangle comes first, as the branch below is laid out from it. Nested canvases
        // are skipped by the loop and reached by the walk.
        c->LayoutRoot();
        LayoutWalk(c->gameObject());
    }
}

void CanvasDrawer::CollectWorld(DrawListBuilder& b) {
    const Camera* cam = b.camera();
    for (Canvas* c : Canvas::all()) {
        if (!c->isRootCanvas()) continue;
        // Only world canvases obey the culling mask; a camera canvas is tied to its one camera
        // instead.
        const bool world = c->renderMode == RenderMode::WorldSpace &&
                           (cam->cullingMask & (1u << c->gameObject()->layer()));
        const bool camera =
            c->renderMode == RenderMode::ScreenSpaceCamera && c->renderCamera() == cam;
        if (!world && !camera) continue;
        const Affine2D parent = c->gameObject()->parent()
                                    ? Affine2D::FromTransform(*c->transform().parent())
                                    : Affine2D{};
        // Leaves out the canvas's own transform, because DrawWalk applies it to the first object;
        // passing `self` would apply it twice.
        const Affine2D root = b.toScreen() * parent;
        const Affine2D self = root * Local(c->transform());
        // The length of a transformed unit x vector is the pixels per canvas unit, whatever the
        // rotation: a canvas scaled 0.01 under 100 pixels per world unit gives 1.
        const Vector2 unit = self.ApplyVector({1, 0});
        DrawCanvas(b, *c, root, std::sqrt(unit.x * unit.x + unit.y * unit.y));
    }
}

void CanvasDrawer::CollectOverlay(DrawListBuilder& b) {
    for (Canvas* c : Canvas::all()) {
        if (!c->isRootCanvas() || c->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        const Affine2D parent = c->gameObject()->parent()
                                    ? Affine2D::FromTransform(*c->transform().parent())
                                    : Affine2D{};
        DrawCanvas(b, *c, b.toScreen() * parent, c->scaleFactor());
    }
}

void CanvasDrawer::DrawCanvas(DrawListBuilder& b, Canvas& canvas, const Affine2D& rootToTarget,
                              float pixelScale) {
    // Its texts, hidden ones too, learn the glyph tables they may be laid out with at this scale
    // before they first show: a praise word popping in during play then allocates nothing.
    if (canvas.preparedTextScale != pixelScale) {
        // Only the last scale is remembered, so any change of scale prepares the texts again.
        canvas.preparedTextScale = pixelScale;
        Text::PrepareUnder(*canvas.gameObject(), pixelScale);
    }
    b.SetSortKey(SortingLayer::GetLayerValueFromID(canvas.sortingLayerID()), canvas.sortingOrder());
    b.SetMasked(false);
    const int clip = b.currentClip();
    DrawWalk(b, canvas.gameObject(), rootToTarget, 1.0f, pixelScale);
    b.SetClip(clip);
}

void CanvasDrawer::DrawWalk(DrawListBuilder& b, GameObject* g, const Affine2D& parent, float alpha,
                            float pixelScale) {
    if (!g->activeInHierarchy()) return;
    const Affine2D m = parent * Local(g->transform());
    const int clip = b.currentClip();
    const int layer = b.sortLayer(), order = b.sortOrder();
    if (auto* nested = g->GetComponent<Canvas>();
        nested && nested->enabled() && nested->overrideSorting && !nested->isRootCanvas()) {
        b.SetSortKey(SortingLayer::GetLayerValueFromID(nested->sortingLayerID()),
                     nested->sortingOrder());
    }
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
    if (auto* group = g->GetComponent<CanvasGroup>(); group && group->enabled())
        alpha *= Mathf::Clamp01(group->alpha);
    // Nothing below can become visible again, so the branch is dropped. The key may already be the
    // nested canvas's and must be put back; the clip is still untouched.
    if (alpha <= 0) {
        b.SetSortKey(layer, order);
        return;
    }
    for (auto& comp : g->components()) {
        auto* graphic = dynamic_cast<Graphic*>(comp.get());
        if (!graphic || !graphic->enabled()) continue;
        UiDrawContext ctx{b, m, alpha, pixelScale};
        graphic->Collect(ctx);
    }
    // Set after the object's own graphics are collected, so the mask clips its children and not
    // itself.
    if (auto* mask = g->GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = g->GetComponent<RectTransform>()) {
            const Rect r = rt->rect();
            const Vector2 corners[4] = {
                m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}),
                m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMin(), r.yMax()})};
            Rect area = Bounds4(corners);
            // A negative index means no clip is active. Otherwise masks narrow each other: 0..100
            // outside and 50..200 inside leave 50..100.
            if (clip >= 0) area = Intersect(area, b.list().clipRects()[static_cast<size_t>(clip)]);
            b.SetClip(b.AddClipRect(area));
        }
    }
    for (auto& child : g->children())
        DrawWalk(b, child.get(), m, alpha, pixelScale);
    // A nested canvas keeps its key for its own branch only.
    b.SetClip(clip);
    b.SetSortKey(layer, order);
}

Graphic* CanvasDrawer::Raycast(Vector2 screenPoint) {
    Layout();
    HitState s;
    const auto& cameras = Camera::allCameras();
    for (Canvas* c : Canvas::all()) {
        if (!c->isRootCanvas()) continue;
        const Affine2D parent = c->gameObject()->parent()
                                    ? Affine2D::FromTransform(*c->transform().parent())
                                    : Affine2D{};
        s.layer = SortingLayer::GetLayerValueFromID(c->sortingLayerID());
        s.order = c->sortingOrder();
        if (c->renderMode == RenderMode::ScreenSpaceOverlay) {
            s.rank = kOverlayRank;
            s.point = screenPoint;
            HitWalk(s, c->gameObject(), parent);
            continue;
        }
        // One canvas may be seen by several cameras, so it is tested through each; a later camera
        // ranks higher.
        for (size_t i = 0; i < cameras.size(); ++i) {
            const Camera* cam = cameras[i];
            if (cam->targetTexture) continue;
            const bool world = c->renderMode == RenderMode::WorldSpace &&
                               (cam->cullingMask & (1u << c->gameObject()->layer()));
            const bool camera =
                c->renderMode == RenderMode::ScreenSpaceCamera && c->renderCamera() == cam;
            if (!world && !camera) continue;
            if (!cam->pixelRect().Contains(screenPoint)) continue;
            s.rank = static_cast<int>(i);
            // Each camera maps the pixel to its own world point, so this is redone per camera.
            s.point = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
            HitWalk(s, c->gameObject(), parent);
        }
    }
    return s.best;
}

void CanvasDrawer::HitWalk(HitState& s, GameObject* g, const Affine2D& parent) {
    if (!g->activeInHierarchy()) return;
    const Affine2D m = parent * Local(g->transform());
    const int layer = s.layer, order = s.order;
    if (auto* nested = g->GetComponent<Canvas>();
        nested && nested->enabled() && nested->overrideSorting && !nested->isRootCanvas()) {
        s.layer = SortingLayer::GetLayerValueFromID(nested->sortingLayerID());
        s.order = nested->sortingOrder();
    }
    // Skips the whole branch, even if a group further down blocks raycasts. Alpha is not
    // consulted, so a fully faded group still catches pointers unless this flag is off.
    if (auto* group = g->GetComponent<CanvasGroup>();
        group && group->enabled() && !group->blocksRaycasts) {
        s.layer = layer;
        s.order = order;
        return;
    }
    // The point is brought into the object's space, so rotated or scaled graphics are tested
    // against their plain rectangle.
    const Vector2 local = m.Inverse().Apply(s.point);
    for (auto& comp : g->components()) {
        auto* graphic = dynamic_cast<Graphic*>(comp.get());
        if (!graphic || !graphic->enabled() || !graphic->raycastTarget) continue;
        // Never reset between canvases, so it also settles ties between two canvases with equal
        // keys.
        ++s.seq;
        if (!graphic->Raycast(local)) continue;
        // Compares rank, then layer, then order, then visit order; the first that differs decides.
        // A panel visited as 1 and its button as 2 under one key give the button.
        const bool above = !s.best || s.rank != s.bestRank ? s.rank >= s.bestRank
                           : s.layer != s.bestLayer        ? s.layer > s.bestLayer
                           : s.order != s.bestOrder        ? s.order > s.bestOrder
                                                           : s.seq > s.bestSeq;
        if (above) {
            s.best = graphic;
            s.bestRank = s.rank;
            s.bestLayer = s.layer;
            s.bestOrder = s.order;
            s.bestSeq = s.seq;
        }
    }
    // A point outside the mask rules out the children only; the object's own graphics were tested
    // above.
    bool inside = true;
    if (auto* mask = g->GetComponent<RectMask2D>(); mask && mask->enabled())
        if (auto* rt = g->GetComponent<RectTransform>()) inside = rt->rect().Contains(local);
    if (inside)
        for (auto& child : g->children())
            HitWalk(s, child.get(), m);
    s.layer = layer;
    s.order = order;
}

}  // namespace engine
