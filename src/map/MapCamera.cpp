/*
 * Moves the map view by drag, drift and wheel, and keeps it within a rectangle. Update handles the
 * input: a drag or a wheel step goes through SetPosition, which clamps, while the drift writes the
 * transform directly. LateUpdate then clamps again, so the drift and any other move made during
 * Update end the frame inside the bounds.
 */
#include "map/MapCamera.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(MapCamera)

namespace {
/// Drift per frame is this fraction of the last drag step, in world units per screen pixel.
constexpr float kDriftDivisor = 30.0f;
// Share of the drift lost per second: at 60 frames per second each frame keeps 1 - 10/60, about
// 0.83.
constexpr float kDriftDamping = 10.0f;
}  // namespace

void MapCamera::Serialize(Fields& f) {
    f("boundsCenter", boundsCenter)("boundsExtents", boundsExtents);
}

void MapCamera::Awake() {
    Instance = this;
    // A camera assigned beforehand is kept.
    if (!Camera) Camera = GetComponent<engine::Camera>();
}

void MapCamera::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MapCamera::Update() {
    HandleTouchInput();
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.y != 0.0f && !EventSystem::IsPointerOverGameObject()) {
        const Vector3 p = transform().position();
        SetPosition({p.x, p.y + wheel.y * kWheelStep});
    }
}

void MapCamera::HandleTouchInput() {
    const auto& touches = Input::touches();
    // Drags need exactly one touch. With two or more the map holds still while touched_ is set.
    if (touches.size() == 1) {
        const Touch& touch = touches.front();
        switch (touch.phase) {
            case TouchPhase::Began:
                touched_ = true;
                // Putting a finger down stops a drift that is still running.
                deltaV_ = {0, 0};
                previous_ = touch.position;
                break;
            case TouchPhase::Moved:
                MoveCamera(previous_, touch.position);
                // The last step in screen pixels is kept as the drift's starting speed. A step of
                // 60 pixels at 60 frames per second is damped to 50 in the next frame and moves
                // the view 50/30, about 1.67 units.
                deltaV_ = previous_ - touch.position;
                previous_ = touch.position;
                break;
            case TouchPhase::Ended:
                touched_ = false;
                break;
            default:
                break;
        }
        return;
    }
    if (touched_) return;
    // The drift slows by a factor that never turns negative, so a long frame cannot reverse it.
    deltaV_ = deltaV_ * std::max(0.0f, 1.0f - kDriftDamping * Time::deltaTime);
    const Vector3 p = transform().position();
    transform().SetPosition(
        {p.x + deltaV_.x / kDriftDivisor, p.y + deltaV_.y / kDriftDivisor, p.z});
}

void MapCamera::MoveCamera(Vector2 previous, Vector2 current) {
    if (!Camera || EventSystem::IsPointerOverGameObject()) return;
    // Both points are converted from the same camera position, so their difference is the world
    // distance dragged. Shifting the camera by it keeps the map under the finger.
    const Vector3 a = Camera->ScreenToWorldPoint({previous.x, previous.y, 0});
    const Vector3 b = Camera->ScreenToWorldPoint({current.x, current.y, 0});
    const Vector3 p = transform().position();
    SetPosition({p.x + (a.x - b.x), p.y + (a.y - b.y)});
}

void MapCamera::LateUpdate() {
    const Vector3 p = transform().position();
    SetPosition({p.x, p.y});
}

void MapCamera::SetPosition(Vector2 position) {
    const Vector2 bounded = ApplyBounds(position);
    transform().SetPosition({bounded.x, bounded.y, transform().position().z});
}

Vector2 MapCamera::ApplyBounds(Vector2 position) const {
    if (!Camera) return position;
    // orthographicSize is half the view's height: size 10 on a 1080 by 1920 screen gives h = 20
    // and w = 11.25. A screen height of 0 would divide by zero, so the view is then taken as
    // square.
    const float h = 2.0f * Camera->orthographicSize;
    const float w = Screen::height() > 0 ? h * static_cast<float>(Screen::width()) /
                                               static_cast<float>(Screen::height())
                                         : h;
    // The default bounds run from (-8.4, -10) to (8.4, 50). With the view above, the centre may
    // move between -2.775 and 2.775 in x and between 0 and 40 in y.
    const Vector2 lo = boundsCenter - boundsExtents;
    const Vector2 hi = boundsCenter + boundsExtents;
    // The lower limit first: a view larger than the bounds ends at the upper limit.
    const float x = std::min(std::max(position.x, lo.x + w / 2), hi.x - w / 2);
    const float y = std::min(std::max(position.y, lo.y + h / 2), hi.y - h / 2);
    return {x, y};
}
