/*
 * Converts points between world, viewport and screen pixels, with the viewport as the meeting
 * point: the direct world-screen conversions just chain two viewport steps. Sizes flow from
 * screenSize() through pixelRect() to aspect(), so setting a target texture or changing the rect
 * affects every conversion. Enabled cameras sit in a registry ranked by depth, which main() and
 * allCameras() read.
 */
#include "engine/render/Camera.h"

#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/PointBounds.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(Camera)

template <>
struct EnumNames<Camera::ClearFlags> {
    static std::vector<std::pair<const char*, Camera::ClearFlags>> names() {
        // Two names share one value: a camera stored as Skybox is filled with its background
        // colour like SolidColor.
        return {{"SolidColor", Camera::ClearFlags::SolidColor},
                {"Skybox", Camera::ClearFlags::SolidColor},
                {"Depth", Camera::ClearFlags::Depth},
                {"Nothing", Camera::ClearFlags::Nothing}};
    }
};

Camera* Camera::main() {
    // The registry is ranked by depth, so among several tagged cameras the lowest depth wins and
    // enabling order only settles ties.
    for (Camera* c : Registry<Camera>::all())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry<Camera>::all();
}

void Camera::OnEnable() {
    // Stable by depth: cameras of equal depth keep the order they were enabled in.
    registry_.JoinRanked(this,
                         [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void Camera::OnDisable() {
    registry_.Leave();
}

void Camera::Serialize(Fields& f) {
    f("orthographic", orthographic)("orthographicSize", orthographicSize)(
        "backgroundColor", backgroundColor)("clearFlags", clearFlags)("depth", depth)(
        "cullingMask", cullingMask)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane)(
        "rect", rect);
}

Vector2 Camera::screenSize() const {
    if (targetTexture)
        return {static_cast<float>(targetTexture->width()),
                static_cast<float>(targetTexture->height())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
    Vector2 s = screenSize();
    return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

int Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}

int Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A rect without height counts as square, which avoids a division by zero here.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 cam = t.position();
    // Turning the offset by the negated camera rotation expresses it along the camera's own axes.
    const float rad = -t.rotation() * Mathf::Deg2Rad;
    const float dx = world.x - cam.x, dy = world.y - cam.y;
    const float lx = dx * std::cos(rad) - dy * std::sin(rad);
    const float ly = dx * std::sin(rad) + dy * std::cos(rad);
    const float halfH = orthographicSize;
    const float halfW = halfH * aspect();
    // The view spans -half to +half, shifted to 0..1. With size 5 and aspect 2, halfW is 10, so a
    // point 5 units to the right gives 5 / 20 + 0.5 = 0.75.
    return {lx / (2 * halfW) + 0.5f, ly / (2 * halfH) + 0.5f, world.z - cam.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = transform();
    const Vector3 cam = t.position();
    const float halfH = orthographicSize;
    const float halfW = halfH * aspect();
    // Undoes WorldToViewportPoint step by step: scale back to camera units first, then rotate by
    // the positive angle, then add the camera position.
    const float lx = (viewport.x - 0.5f) * 2 * halfW;
    const float ly = (viewport.y - 0.5f) * 2 * halfH;
    const float rad = t.rotation() * Mathf::Deg2Rad;
    return {cam.x + lx * std::cos(rad) - ly * std::sin(rad),
            cam.y + lx * std::sin(rad) + ly * std::cos(rad), cam.z + viewport.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // An empty rect has no inverse mapping, so that axis yields 0 instead of dividing by zero.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Rect Camera::WorldRect() const {
    // All four corners are needed because under rotation any of them can be the extreme one on an
    // axis.
    const Vector2 c[4] = {ViewportToWorldPoint({0, 0, 0}), ViewportToWorldPoint({1, 0, 0}),
                          ViewportToWorldPoint({1, 1, 0}), ViewportToWorldPoint({0, 1, 0})};
    return PointBounds::Of(c).rect();
}

void Camera::Render() {
    if (!targetTexture) return;
    RenderSystem::RenderCameraToTexture(*this, *targetTexture);
}

}  // namespace engine
