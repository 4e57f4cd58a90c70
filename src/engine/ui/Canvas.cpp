/*
 * Fits a screen canvas to the current screen and answers which canvas is the root and which camera
 * draws it. `LayoutRoot` takes the scale from `scaleFactor`, sizes the rectangle in canvas units
 * and then places the transform in pixels or world units. Enabled canvases are kept in a registry
 * that `all()` exposes.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(Canvas)

const std::vector<Canvas*>& Canvas::all() {
    return Registry<Canvas>::all();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    CanvasDrawer::Ensure();
}

void Canvas::OnEnable() {
    registry_.Join(this);
}

void Canvas::OnDisable() {
    registry_.Leave();
}

void Canvas::SetSortingLayerID(int id) {
    // An unknown id falls back to layer 0.
    sortingLayerID_ = SortingLayer::IsValid(id) ? id : 0;
}

const std::string& Canvas::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID_);
}

void Canvas::SetSortingLayerName(const std::string& name) {
    sortingLayerID_ = SortingLayer::NameToID(name);
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Returning 1 keeps the logarithms below finite and gives `LayoutRoot` a scale it can divide
    // by.
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blended in log space, so that halfway between two ratios is their geometric mean.
    const float lw = std::log2(w / referenceResolution.x);
    // On a 2160x1920 screen with a 1080x1920 reference, lw is 1 and lh is 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    const float lh = std::log2(h / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
}

Camera* Canvas::renderCamera() const {
    switch (renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return worldCamera ? worldCamera.get() : Camera::main();
        case RenderMode::WorldSpace:
            // Null here doesn't mean undrawn: a world canvas isn't tied to one camera.
            return nullptr;
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    // A parent's canvas counts even if it is disabled.
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes on to the top, so the outermost canvas wins over nearer ones.
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt : gameObject()->AddComponent<RectTransform>();
}

void Canvas::LayoutRoot() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float s = scaleFactor();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // Size times scale covers the screen exactly: 2160 pixels at scale 1.5 make 1440 units.
    rt->SetSizeDelta({w / s, h / s});
    Transform& t = transform();
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        t.SetLocalRotation(0);
        t.SetLocalScale({s, s, 1});
        // With the pivot in the middle, the position is the screen's centre.
        t.SetPosition({w / 2, h / 2, 0});
        return;
    }
    Camera* cam = renderCamera();
    // Without a camera the size is already updated but the transform stays as it was.
    if (!cam || h <= 0) return;
    // One canvas unit covers s screen pixels, and the camera shows 2·size world units over h.
    const float worldPerPixel = 2 * cam->orthographicSize / h;
    // With orthographicSize 5 and 1920 pixels of height, one pixel is 10 / 1920, about 0.0052
    // world units.
    const Vector3 c = cam->transform().position();
    t.SetLocalRotation(0);
    t.SetLocalScale({s * worldPerPixel, s * worldPerPixel, 1});
    t.SetPosition({c.x, c.y, c.z + planeDistance});
}

void Canvas::Serialize(Fields& f) {
    // A local copy, because the field call may overwrite it when reading; the id is set from it at
    // the end.
    std::string layer = sortingLayerName();
    f("renderMode", renderMode)("referenceResolution", referenceResolution)(
        "matchWidthOrHeight", matchWidthOrHeight)("planeDistance", planeDistance)(
        "overrideSorting", overrideSorting)("sortingLayerName", layer)(
        "sortingOrder", sortingOrder_)("worldCamera", worldCamera);
    // A known name survives the trip to an id and back; one that returns different is reported as
    // unknown.
    if (SortingLayer::IDToName(SortingLayer::NameToID(layer)) != layer)
        f.Fail("sortingLayerName", "unknown sorting layer '" + layer + "'");
    SetSortingLayerName(layer);
}

}  // namespace engine
