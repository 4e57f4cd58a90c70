#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle.
//
// The anchors (0..1 of the parent rectangle) give the anchor area; the rectangle is that area
// grown by `sizeDelta`; `anchoredPosition` is where the pivot sits relative to the anchor
// reference point (the pivot's place in the anchor area). The object's Transform carries the
// result: moving the transform moves the anchored position and the other way round, and a change
// of the parent's size moves the element so that its anchored position is kept.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform : public Component {
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition();
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    void SetAnchoredPosition(Vector2 p);
    /// Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle in local space (origin at the pivot).
    Rect rect() const;
    /// The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// Parent's rectangle in the parent's local space (empty when the parent has none).
    Rect parentRect() const;

    /// The local point under a screen point (pixels, origin bottom-left), through the canvas this
    /// rectangle is on; false when it has no canvas or camera to map through.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;

    /// Keeps the anchored position through a change of the parent's size (the layout pass).
    void UpdateLayout();

    /// Fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta".
    void Serialize(Fields& f) override;

  private:
    Vector2 AnchorReference() const;
    void Sync();

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 reference_;  ///< anchor reference point the local position was last based on
    bool synced_ = false;
    bool pendingAnchored_ = false;
    Vector2 pending_;
};

}  // namespace engine
