/*
 * Works out the rectangle from the parent's rectangle, the anchors, pivot and size, and keeps the
 * Transform's local position in step with the anchor reference point. Apart from a freshly loaded
 * value, the position lives in the Transform; reference_ remembers the point it was last based on,
 * so Sync can shift it by however far that point has moved. Reading or setting the anchored
 * position, anchors or pivot runs Sync first, so a parent resize is absorbed before the new value
 * counts.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(RectTransform)

Rect RectTransform::parentRect() const {
    GameObject* parent = gameObject()->parent();
    if (!parent) return {};
    if (auto* prt = parent->GetComponent<RectTransform>()) return prt->rect();
    return {};
}

Rect RectTransform::rect() const {
    const Rect p = parentRect();
    // A parent 800 wide with anchors 0 and 1 and a sizeDelta of -20 gives 780; with equal anchors
    // the parent term vanishes and sizeDelta is the size.
    const float w = p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect p = parentRect();
    const Vector2 lo{p.x + p.width * anchorMin_.x, p.y + p.height * anchorMin_.y};
    const Vector2 hi{p.x + p.width * anchorMax_.x, p.y + p.height * anchorMax_.y};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::Sync() {
    const Vector2 ref = AnchorReference();
    Vector3 lp = transform().localPosition();
    if (pendingAnchored_) {
        pendingAnchored_ = false;
        transform().SetLocalPosition({ref.x + pending_.x, ref.y + pending_.y, lp.z});
    } else if (synced_ && !(ref == reference_)) {
        // The element moves as far as its reference point did: if that goes from x 400 to 500, the
        // local x gains 100 and the anchored position is unchanged.
        transform().SetLocalPosition(
            {lp.x + ref.x - reference_.x, lp.y + ref.y - reference_.y, lp.z});
    }
    reference_ = ref;
    synced_ = true;
}

void RectTransform::UpdateLayout() {
    Sync();
}

Vector2 RectTransform::anchoredPosition() {
    Sync();
    const Vector3 lp = transform().localPosition();
    return {lp.x - reference_.x, lp.y - reference_.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Sync();
    const Vector3 lp = transform().localPosition();
    transform().SetLocalPosition({reference_.x + p.x, reference_.y + p.y, lp.z});
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Settles any parent resize under the old anchors; the second Sync then carries the element
    // along with its new reference point.
    Sync();
    anchorMin_ = v;
    Sync();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    Sync();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // Solves the formula in rect() for sizeDelta: with a parent 800 wide and anchors 0 and 1, a
    // size of 300 stores -500.
    const Rect p = parentRect();
    if (axis == 0)
        sizeDelta_.x = size - p.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - p.height * (anchorMax_.y - anchorMin_.y);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    const Affine2D m = Affine2D::FromTransform(transform());
    const float z = transform().position().z;
    const Vector2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 w = m.Apply(local[i]);
        corners[i] = {w.x, w.y, z};
    }
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    Canvas* canvas = nullptr;
    // The walk goes on past the first hit, so the outermost canvas decides the mapping.
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) canvas = c;
    if (!canvas) return false;
    Vector2 space = screen;
    if (canvas->renderMode != RenderMode::ScreenSpaceOverlay) {
        const Camera* cam = canvas->renderMode == RenderMode::ScreenSpaceCamera
                                ? canvas->renderCamera()
                                : Camera::main();
        if (!cam) return false;
        space = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    }
    local = Affine2D::FromTransform(transform()).Inverse().Apply(space);
    return true;
}

void RectTransform::Serialize(Fields& f) {
    f("anchorMin", anchorMin_)("anchorMax", anchorMax_)("pivot", pivot_)("sizeDelta", sizeDelta_);
    // The value is only parked here; the next Sync turns it into a local position, which needs the
    // anchors and the parent's rectangle.
    if (f.Has("anchoredPosition")) {
        f("anchoredPosition", pending_);
        pendingAnchored_ = true;
        synced_ = false;
    }
}

}  // namespace engine
