/*
 * Scrolls by moving the content's Transform, with all measuring done in the viewport's local
 * space. Bounds supplies both rectangles, Overshoot derives the correction from them, and
 * MoveContent converts a viewport vector into the content's parent space and applies it. Drags,
 * wheel steps, gliding, springing back and setting a normalized position all pass through
 * MoveContent, then Notify reports the new position if it differs. Dragging also builds up
 * velocity_, which LateUpdate spends once the pointer is released.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/PointBounds.h"
#include "engine/Time.h"
#include "engine/render/Affine2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(ScrollRect)

template <>
struct EnumNames<ScrollRect::MovementType> {
    static std::vector<std::pair<const char*, ScrollRect::MovementType>> names() {
        return {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                {"Elastic", ScrollRect::MovementType::Elastic},
                {"Clamped", ScrollRect::MovementType::Clamped}};
    }
};

RectTransform* ScrollRect::View() {
    if (viewport) return viewport.get();
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& contentRect, Rect& view) {
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    view = v->rect();
    const Affine2D toView =
        Affine2D::FromTransform(v->transform()).Inverse() * Affine2D::FromTransform(c->transform());
    const Rect r = c->rect();
    const Vector2 p[4] = {toView.Apply({r.xMin(), r.yMin()}), toView.Apply({r.xMax(), r.yMin()}),
                          toView.Apply({r.xMax(), r.yMax()}), toView.Apply({r.xMin(), r.yMax()})};
    // Takes the box around all four mapped corners, so content that is rotated or scaled relative
    // to the viewport still gives an upright rectangle.
    contentRect = PointBounds::Of(p).rect();
    return true;
}

// Returns zero for an axis that is switched off or already in range. Content smaller than the view
// is pinned to its left and top edges. For a view from -200 to 200 and taller content whose bottom
// is at -150, y is -50: the content must go down to close the gap.
Vector2 ScrollRect::Overshoot() {
    Rect c, v;
    if (!Bounds(c, v) || movementType == MovementType::Unrestricted) return {};
    Vector2 d;
    if (horizontal) {
        if (c.width <= v.width)
            d.x = v.xMin() - c.xMin();
        else if (c.xMin() > v.xMin())
            d.x = v.xMin() - c.xMin();
        else if (c.xMax() < v.xMax())
            d.x = v.xMax() - c.xMax();
    }
    if (vertical) {
        if (c.height <= v.height)
            d.y = v.yMax() - c.yMax();
        else if (c.yMin() > v.yMin())
            d.y = v.yMin() - c.yMin();
        else if (c.yMax() < v.yMax())
            d.y = v.yMax() - c.yMax();
    }
    return d;
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!v || !c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Transform* parent = c->transform().parent();
    // Local positions are in the parent's space, so the viewport vector goes through world space
    // into it; without a parent, world space is already the right one.
    const Affine2D parentFromView =
        (parent ? Affine2D::FromTransform(*parent).Inverse() : Affine2D{}) *
        Affine2D::FromTransform(v->transform());
    const Vector2 d = parentFromView.ApplyVector(delta);
    const Vector3 lp = c->transform().localPosition();
    c->transform().SetLocalPosition({lp.x + d.x, lp.y + d.y, lp.z});
    if (movementType == MovementType::Clamped) {
        // Overshoot has to be measured after the move, since it reads the content's current
        // transform.
        const Vector2 back = parentFromView.ApplyVector(Overshoot());
        const Vector3 p2 = c->transform().localPosition();
        c->transform().SetLocalPosition({p2.x + back.x, p2.y + back.y, p2.z});
    }
}

bool ScrollRect::ScreenToView(Vector2 screen, Vector2& local) {
    RectTransform* v = View();
    return v && v->ScreenPointToLocal(screen, local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    dragging_ = true;
    velocity_ = {};
    ScreenToView(e.position, lastPointer_);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    Vector2 p;
    if (!ScreenToView(e.position, p)) return;
    Vector2 delta = p - lastPointer_;
    lastPointer_ = p;
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows the finger only halfway (it feels like a band).
        const Vector2 over = Overshoot();
        // Scaling delta here also halves the speed fed into velocity_ below.
        if (over.x != 0) delta.x *= 0.5f;
        if (over.y != 0) delta.y *= 0.5f;
    }
    MoveContent(delta);
    // The floor keeps a zero or tiny frame time from producing a huge speed.
    const float dt = std::max(Time::unscaledDeltaTime, 1e-3f);
    // Smooths the speed over several drag events: at 0.016 s the new sample weighs 0.16, and from
    // 0.1 s upward it replaces the old speed entirely.
    velocity_ = Vector2::Lerp(velocity_, delta / dt, std::min(1.0f, dt * 10.0f));
    Notify();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollRect::OnScroll(Vector2 delta) {
    MoveContent({-delta.x * scrollSensitivity, -delta.y * scrollSensitivity});
    Notify();
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime;
    if (!dragging_ && dt > 0) {
        const Vector2 over = Overshoot();
        if (movementType == MovementType::Elastic && (over.x != 0 || over.y != 0)) {
            // Exponential decay makes the spring independent of the frame rate. With elasticity
            // 0.1 and a 0.016 s frame, k is about 0.15, so some 15% of the overshoot is removed.
            const float k = 1.0f - std::exp(-dt / std::max(elasticity, 1e-3f));
            MoveContent(over * k);
            velocity_ = {};
        } else if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
            Rect before, after, v;
            const bool known = Bounds(before, v);
            const Vector2 step = velocity_ * dt;
            MoveContent(step);
            // Raising the rate to dt gives the same slowdown per second at any frame rate: 0.135
            // over 0.016 s keeps about 97% of the speed.
            velocity_ *= std::pow(Mathf::Clamp01(decelerationRate), dt);
            // Content that ran into an end (and was held there) stops gliding on that axis.
            if (known && Bounds(after, v)) {
                if (std::fabs(after.x - before.x) < std::fabs(step.x) * 0.5f) velocity_.x = 0;
                if (std::fabs(after.y - before.y) < std::fabs(step.y) * 0.5f) velocity_.y = 0;
            }
            // The decay alone would never reach zero, so a glide below one unit per second is
            // ended here.
            if (velocity_.magnitude() < 1.0f) velocity_ = {};
        }
    }
    // Runs even when nothing was moved above, so a change made to the content or viewport
    // elsewhere is reported too.
    Notify();
}

Vector2 ScrollRect::normalizedPosition() {
    Rect c, v;
    if (!Bounds(c, v)) return {};
    const float hx = c.width - v.width, hy = c.height - v.height;
    // An axis with nothing to scroll reports 0, which also avoids dividing by a zero or negative
    // range.
    return {hx > 1e-4f ? Mathf::Clamp01((v.xMin() - c.xMin()) / hx) : 0.0f,
            hy > 1e-4f ? Mathf::Clamp01((v.yMin() - c.yMin()) / hy) : 0.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    Rect c, v;
    if (!Bounds(c, v)) return;
    Vector2 d;
    // The inverse of normalizedPosition(). On y, a view 400 high starting at -200 and content 1000
    // high put 0.25 at a content bottom of -200 - 0.25 * 600 = -350.
    if (c.width > v.width) d.x = (v.xMin() - Mathf::Clamp01(n.x) * (c.width - v.width)) - c.xMin();
    if (c.height > v.height)
        d.y = (v.yMin() - Mathf::Clamp01(n.y) * (c.height - v.height)) - c.yMin();
    // The axis switches and clamping are lifted for this one move, so a position can be set on an
    // axis the user can't drag. They are restored before Notify, so listeners see the real
    // settings.
    const bool h = horizontal, ve = vertical;
    horizontal = vertical = true;
    const MovementType m = movementType;
    movementType = MovementType::Unrestricted;
    MoveContent(d);
    movementType = m;
    horizontal = h;
    vertical = ve;
    velocity_ = {};
    Notify();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::Notify() {
    const Vector2 n = normalizedPosition();
    if (std::fabs(n.x - lastNormalized_.x) > 1e-5f || std::fabs(n.y - lastNormalized_.y) > 1e-5f) {
        // Stored before the event is raised, so a listener that sets the same position again
        // doesn't trigger another round. The initial -1 lies outside 0..1, which makes the first
        // call raise the event.
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

void ScrollRect::Serialize(Fields& f) {
    f("content", content)("viewport", viewport)("horizontal", horizontal)("vertical", vertical)(
        "movementType", movementType)("elasticity", elasticity)("inertia", inertia)(
        "decelerationRate", decelerationRate)("scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
