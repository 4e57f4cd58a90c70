/*
 * Runs the play camera: it shows the level when play is entered, then follows the next target up
 * or down the board. CameraStart measures the board, places the camera and sets the zoom, and from
 * these decides whether the view has to scroll. On a scrolling board UpdateDelayed sets a goal at
 * intervals, Update moves an unseen guide to it, and the camera glides after the guide within the
 * board's limits. The shared target is chosen by FindTarget and CheckTargetPosition, and it also
 * steers which generators refill at each move. StartFall ends the intro by passing through the
 * game states, letting the physics run and starting the target's own fall.
 */
#include "board/Camera2DFollow.h"

#include <cmath>
#include <string>

#include "board/Background.h"
#include "board/ICameraTarget.h"
#include "board/ICollectable.h"
#include "board/IColorableComponent.h"
#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/PointBounds.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "session/GeneratorItems.h"
#include "session/LevelManager.h"
#include "session/LevelSettings.h"
#include "utility/CameraUtils.h"
#include "utility/SceneInstance.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Camera2DFollow)

Camera2DFollow* Camera2DFollow::Instance = nullptr;
// Above zero CheckTargetPosition picks the highest target, otherwise the lowest.
float Camera2DFollow::direction = 1.0f;

namespace {
// The direction is static and outlives any one camera, so the hook puts it back to the upward
// default.
const engine::ResetHook kReset{[] { Camera2DFollow::direction = 1.0f; }};
}  // namespace

namespace {
// The usable view leaves room for the interface: 3 units at the bottom, 6 at the top.
constexpr float kCutBottom = 3.0f;
constexpr float kCutTop = 6.0f;
// The camera starts at most this far above the path's first point.
constexpr float kStartRise = 10.0f;
// The intro hands over to the fall once the guide is this close to the target.
constexpr float kReachDistance = 10.0f;
// Seconds between two choices of the goal in UpdateDelayed; Update keeps using the last goal in
// between.
constexpr float kFollowPeriod = 0.3f;
constexpr float kCameraSmoothTime = 1.0f;

// Does nothing without a level manager, so the routines below can call it unchecked.
void SetState(GameState state) {
    if (LevelManager::Instance) LevelManager::Instance->SetGameStatus(state);
}
}  // namespace

void Camera2DFollow::Serialize(Fields& f) {
    f("spriteShapeController", spriteShapeController)("useCenterX", useCenterX)("xCenter", xCenter);
}

namespace {
constexpr size_t kTargetRoom = 64;
}  // namespace

void Camera2DFollow::Awake() {
    Utility::SceneInstance::Claim(Instance, this);
    cam = GetComponent<Camera>();
    // The targets are gathered again at every move: room for a level's diamonds and boxes.
    targetsArray.reserve(kTargetRoom);
}

void Camera2DFollow::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
    // The guide is an object of its own, made in CameraStart, and does not go away with the
    // camera's object.
    if (guide) GameObject::Destroy(guide.get());
}

void Camera2DFollow::OnEnable() {
    enterGameToken_ = LevelManager::OnEnterGame.Subscribe([this] { CameraStart(); });
    nextMoveToken_ = LevelManager::OnNextMove.Subscribe([this] { GenerateItems(); });
}

// Both handlers capture this, so they must be gone before the component is; the tokens are cleared
// to show that nothing is subscribed.
void Camera2DFollow::OnDisable() {
    LevelManager::OnEnterGame.Unsubscribe(enterGameToken_);
    LevelManager::OnNextMove.Unsubscribe(nextMoveToken_);
    enterGameToken_ = nextMoveToken_ = 0;
}

// ---- the rules ---------------------------------------------------------------------------------

bool Camera2DFollow::ScrollNeeded(Rect bounds, Rect view) {
    // Diagonals are compared, not sides. A view 12 wide and 20 high has 20 - 3 - 6 = 11 usable
    // units and a diagonal of about 16.3; a board of 10 by 14 has about 17.2, so it scrolls.
    float usable = view.height - kCutBottom - kCutTop;
    float viewDiagonal = std::sqrt(view.width * view.width + usable * usable);
    float boardDiagonal = std::sqrt(bounds.width * bounds.width + bounds.height * bounds.height);
    return viewDiagonal < boardDiagonal;
}

// The left and lower edges count as inside, the right and upper ones do not. HiddenBottom shifts
// the lower edge, so the strip it covers is not counted as visible.
bool Camera2DFollow::VisibleIn(Rect view, Vector2 p) {
    return p.x >= view.x && p.x < view.x + view.width && p.y >= view.y + HiddenBottom &&
           p.y < view.y + view.height;
}

// Limits y alone; x and z pass through. h is half the view's height: with bounds from y 0 to 40
// and h 10, y stays between 10 less the margin and 30 plus the margin.
Vector3 Camera2DFollow::ClampToBounds(Vector3 p, Rect bounds, float h) {
    // Lower limit first, then the upper one: on a board lower than the view the top wins.
    float low = bounds.y - BoundsMargin + h;
    float high = bounds.y + bounds.height + BoundsMargin - h;
    if (p.y < low) p.y = low;
    if (p.y > high) p.y = high;
    return p;
}

// Picks the highest point no more than kStartRise above the first one; of equal heights the
// earlier wins. Heights 0, 6, 14, 9 give a limit of 10, so 14 is passed over and 9 is chosen.
Vector2 Camera2DFollow::StartPoint(const std::vector<Vector2>& path) {
    if (path.empty()) return {};
    float limit = path.front().y + kStartRise;
    Vector2 best = path.front();
    bool found = false;
    for (const Vector2& p : path) {
        if (p.y > limit) continue;
        if (!found || p.y > best.y) {
            best = p;
            found = true;
        }
    }
    return best;
}

// Takes the x of the nearest point by height, without interpolating: for points (2, 0) and (5,
// 10), a y of 6 gives 5. On a tie the earlier point stays.
float Camera2DFollow::PathXNear(const std::vector<Vector2>& path, float y) {
    if (path.empty()) return 0.0f;
    const Vector2* best = &path.front();
    for (const Vector2& p : path)
        if (std::fabs(p.y - y) < std::fabs(best->y - y)) best = &p;
    return best->x;
}

// A critically damped spring, worked out for each axis apart. The caller must keep velocity
// between calls, since it carries the motion from frame to frame. A smoothTime of zero jumps to
// the goal and clears the velocity, even when dt is zero; otherwise a zero dt changes nothing.
Vector3 Camera2DFollow::SmoothDamp(Vector3 current, Vector3 goal, Vector3& velocity,
                                   float smoothTime, float dt) {
    if (smoothTime <= 0.0f || dt <= 0.0f) {
        if (smoothTime <= 0.0f) {
            velocity = {};
            return goal;
        }
        return current;
    }
    auto axis = [&](float c, float t, float& v) {
        float omega = 2.0f / smoothTime;
        float x = omega * dt;
        float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = c - t;
        float temp = (v + omega * change) * dt;
        v = (v - omega * temp) * decay;
        float out = t + (change + temp) * decay;
        // Never overshoot the goal.
        if ((t - c > 0.0f) == (out > t)) {
            out = t;
            // Without this the leftover speed would push the value past the goal on the next call.
            v = 0.0f;
        }
        return out;
    };
    return {axis(current.x, goal.x, velocity.x), axis(current.y, goal.y, velocity.y),
            axis(current.z, goal.z, velocity.z)};
}

// ---- queries -----------------------------------------------------------------------------------

Rect Camera2DFollow::GetBounds(const GameObject& outline) {
    auto* edge = outline.GetComponent<EdgeCollider2D>();
    if (!edge || edge->points().empty()) return {};
    Vector3 s = outline.transform().localScale();
    Vector3 o = outline.transform().position();
    const PointBounds b = PointBounds::Of(edge->points());
    // Applies scale and position but no rotation. A smallest x of -4 and a largest of 4, with
    // scale 2 and position 1, give a left edge of -7 and a width of 16.
    float x = b.min.x * s.x + o.x, y = b.min.y * s.y + o.y;
    return {x, y, (b.max.x * s.x + o.x) - x, (b.max.y * s.y + o.y) - y};
}

bool Camera2DFollow::NeedToScroll() const {
    if (!cam) return false;
    return ScrollNeeded(Bounds, Utility::CameraUtils::GetCameraWorldRect(*cam));
}

bool Camera2DFollow::IsObjectVisible(Vector2 position) const {
    if (!cam) return false;
    return VisibleIn(Utility::CameraUtils::GetCameraWorldRect(*cam), position);
}

std::vector<GameObject*> Camera2DFollow::GetVisibleObjects() const {
    std::vector<GameObject*> out;
    if (!cam) return out;
    Rect view = Utility::CameraUtils::GetCameraWorldRect(*cam);
    scratch_.clear();
    for (auto& root : World::Get().roots())
        scratch_.push_back(root.get());
    // Depth first, in tree order.
    while (!scratch_.empty()) {
        GameObject* g = scratch_.back();
        scratch_.pop_back();
        // Skipping here drops the whole subtree, because the children are never pushed. An active
        // object outside the view still has its children looked at.
        if (!g->activeInHierarchy() || g->destroyPending()) continue;
        if (VisibleIn(view, g->transform().position())) out.push_back(g);
        auto& children = g->children();
        // Pushed in reverse so that the first child ends on top of the stack and is visited next.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            scratch_.push_back(it->get());
    }
    return out;
}

std::vector<IColorableComponent*> Camera2DFollow::GetVisibleItems() const {
    std::vector<IColorableComponent*> out;
    GetVisibleItems(out);
    return out;
}

// The list is emptied before the camera check, so a caller reusing it gets no items from an
// earlier call. What remains is destroyable and in view.
void Camera2DFollow::GetVisibleItems(std::vector<IColorableComponent*>& out) const {
    out.clear();
    if (!cam) return;
    Rect view = Utility::CameraUtils::GetCameraWorldRect(*cam);
    GameObject::FindObjectsOfType(out);
    std::erase_if(out, [&](IColorableComponent* c) {
        return !c->destroyable || !VisibleIn(view, c->transform().position());
    });
}

Vector3 Camera2DFollow::ApplyBounds(Vector3 position) const {
    Camera* main = Camera::main();
    // The main camera's half height counts first, as SetZoomFromBackground sets the zoom there;
    // this object's own camera is the fallback.
    float h = main ? main->orthographicSize : (cam ? cam->orthographicSize : 0.0f);
    return ClampToBounds(position, Bounds, h);
}

// ---- targets and generators --------------------------------------------------------------------

void Camera2DFollow::FindTarget() {
    // Rebuilds the list but not the target itself: when nothing is gathered, the previous target
    // stays until Update drops it as collected.
    targetsArray.clear();
    auto gather = [this](int firstRank, int lastRank) {
        for (int rank = firstRank; rank <= lastRank; ++rank)
            for (ICameraTarget* t : ICameraTarget::All()) {
                if (t->CameraTargetRank() != rank) continue;
                auto* c = dynamic_cast<Component*>(t);
                if (!c || !c->isActiveAndEnabled()) continue;
                auto* collectable = c->gameObject()->GetComponent<ICollectable>();
                // Collected diamonds are left out, so once the last one is taken the list comes up
                // empty and the second gather runs.
                if (collectable && collectable->IsCollected()) continue;
                targetsArray.emplace_back(c->gameObject());
            }
    };
    // Diamonds while any is left on the board; then boxes and key holders, in rank order.
    gather(ICameraTarget::DiamondRank, ICameraTarget::DiamondRank);
    if (targetsArray.empty()) gather(ICameraTarget::BigNestedRank, ICameraTarget::KeyHolderRank);
    if (!targetsArray.empty()) CheckTargetPosition();
}

// Chooses from the list last gathered, passing over references that have become null. Equal
// heights keep the earlier entry, which has the lower rank; heights 3, 8, 8 going up give the
// first 8.
void Camera2DFollow::CheckTargetPosition() {
    GameObject* best = nullptr;
    for (auto& ref : targetsArray) {
        GameObject* g = ref.get();
        if (!g) continue;
        float y = g->transform().position().y;
        if (!best) {
            best = g;
        } else {
            float by = best->transform().position().y;
            if (direction > 0 ? y > by : y < by) best = g;
        }
    }
    if (!best) return;
    target = best;
    m_LastTargetPosition = best->transform().position();
    // The depth between camera and target, added back in UpdateDelayed so that the goal lies at
    // the camera's depth and not the target's.
    m_OffsetZ = transform().position().z - m_LastTargetPosition.z;
    transform().SetParent(nullptr, true);
}

std::vector<GeneratorItems*> Camera2DFollow::GetSpawner() const {
    std::vector<GeneratorItems*> out;
    GetSpawner(out);
    return out;
}

// Without a target the first generator alone is used. With one, it is those whose area holds the
// camera's position, and if there are none, those with a destroyCounter above zero.
void Camera2DFollow::GetSpawner(std::vector<GeneratorItems*>& out) const {
    out.clear();
    static std::vector<GeneratorItems*> all;  // read out at once
    GameObject::FindObjectsOfType(all);
    if (!target) {
        if (!all.empty()) out.push_back(all.front());
        return;
    }
    Vector2 p = transform().position();
    for (GeneratorItems* g : all) {
        const Rect& r = g->worldRect;
        if (r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height)
            out.push_back(g);
    }
    if (!out.empty()) return;
    for (GeneratorItems* g : all)
        if (g->destroyCounter > 0) out.push_back(g);
}

void Camera2DFollow::GenerateItems() {
    // Must come before GetSpawner, which chooses differently depending on whether there is a
    // target.
    FindTarget();
    // Every move asks: one list, kept (a refill never comes back here).
    static std::vector<GeneratorItems*> spawners;
    GetSpawner(spawners);
    for (GeneratorItems* g : spawners)
        g->GenerateItems(0);
}

// ---- the intro ---------------------------------------------------------------------------------

void Camera2DFollow::SetZoomFromBackground() {
    auto* background = GameObject::FindObjectOfType<Background>();
    std::shared_ptr<Sprite> picture = background ? background->CurrentPicture() : nullptr;
    Camera* main = Camera::main();
    if (!picture || !main) {
        Debug::LogWarning("Play camera: no background picture to size the view by");
        return;
    }
    // The view is exactly as wide as the picture.
    float halfWidth = picture->size().x * 0.5f;
    Vector2 screen = main->screenSize();
    if (screen.x <= 0.0f) return;
    // orthographicSize is half the view's height, so the half width is scaled by the screen's
    // shape: a picture 12 wide on a 1080 by 1920 screen gives 6 * 1920 / 1080, about 10.7.
    main->orthographicSize = halfWidth * screen.y / screen.x;
}

GameObject* Camera2DFollow::FindOutline() {
    // The level loader sits on the outline; a bare outline is the first edge on the wall layer.
    if (LevelSettings::Instance) return LevelSettings::Instance->gameObject();
    if (auto* settings = GameObject::FindObjectOfType<LevelSettings>())
        return settings->gameObject();
    const int border = LayerMask::NameToLayer("Border");
    for (EdgeCollider2D* edge : GameObject::FindObjectsOfType<EdgeCollider2D>())
        if (edge->gameObject()->layer() == border) return edge->gameObject();
    return nullptr;
}

// The order matters: the bounds and path place the camera, the zoom must be set before
// NeedToScroll reads the view, and needToScroll must be known before FindTargetAndWait branches on
// it.
void Camera2DFollow::CameraStart() {
    if (!guide) guide = GameObject::Create("CameraGuide");
    // Nothing steps the physics now: the board stays frozen while the camera shows the level.
    Physics2D::SetSimulationMode(SimulationMode2D::Script);

    cam = GetComponent<Camera>();
    if (!spriteShapeController) spriteShapeController = FindOutline();
    LevelSettings* settings =
        spriteShapeController ? spriteShapeController->GetComponent<LevelSettings>() : nullptr;
    if (spriteShapeController) {
        Bounds = GetBounds(*spriteShapeController);
    } else {
        Debug::LogError("Play camera: the level has no board outline");
        Bounds = {};
    }
    path = settings ? settings->GetPathCollider() : std::vector<Vector2>{};

    Vector3 pos = transform().position();
    if (path.empty()) {
        // Without a centre line the camera waits at the middle of the board.
        Vector2 c = Bounds.center();
        transform().SetPosition({c.x, c.y, pos.z});
    } else {
        Vector2 start = StartPoint(path);
        transform().SetPosition({start.x, start.y, pos.z});
    }
    guide->transform().SetPosition(transform().position());
    // Holds the guide where the camera starts until UpdateDelayed sets the first real goal.
    aheadTargetPos = transform().position();

    SetZoomFromBackground();
    needToScroll = NeedToScroll();
    if (!needToScroll) {
        Vector2 c = Bounds.center();
        // The camera stays here, since Update returns early on a board that does not scroll.
        transform().SetPosition({c.x, c.y, transform().position().z});
    } else {
        StartCoroutine(UpdateDelayed());
    }
    StartCoroutine(FindTargetAndWait());
}

// Three ways on: a board that fits and has a target starts the fall here, a scrolling one with a
// target leaves that to Update, and a level without a target goes through the states and starts
// the physics itself.
Routine Camera2DFollow::FindTargetAndWait() {
    FindTarget();
    if (!needToScroll && target) {
        StartCoroutine(StartFall());
        co_return;
    }
    // A scrolling level with a target starts the fall when the guide gets there.
    if (target) co_return;
    co_await WaitForSeconds(1.0f);
    SetState(GameState::WaitForPopup);
    Physics2D::SetSimulationMode(SimulationMode2D::Update);
    co_await WaitForSeconds(2.0f);
    SetState(GameState::Tutorial);
    // If a target turned up during the waits the flag is left alone, so Update can still start its
    // fall. With none, setting it keeps a later target from running the intro again.
    if (!target) TargetReached = true;
}

Routine Camera2DFollow::StartFall() {
    SetState(GameState::WaitForPopup);
    co_await WaitForSeconds(2.0f);
    SetState(GameState::Tutorial);
    // The board stays frozen until play begins; without a level manager the wait goes on.
    co_await WaitUntil([] {
        return LevelManager::Instance && LevelManager::Instance->gameStatus() == GameState::Playing;
    });
    Physics2D::SetSimulationMode(SimulationMode2D::Update);
    co_await WaitForSeconds(2.0f);
    // The target may have been collected or destroyed during the waits, so it is checked again.
    if (target)
        if (auto* t = target->GetComponent<ICameraTarget>()) t->StartFall();
}

Routine Camera2DFollow::UpdateDelayed() {
    while (true) {
        CheckTargetPosition();
        if (target && guide) {
            // The height comes from the target but x from the path at the guide's present height.
            // With the guide at 5 and the target at 40, the first goal takes x near 5; the next
            // round, with the guide moved up, takes it near 40.
            float x = useCenterX
                          ? xCenter
                          : (path.empty() ? Bounds.center().x
                                          : PathXNear(path, guide->transform().position().y));
            Vector3 t = target->transform().position();
            aheadTargetPos = {x, t.y, t.z + m_OffsetZ};
        }
        co_await WaitForSeconds(kFollowPeriod);
    }
}

void Camera2DFollow::Update() {
    if (target)
        if (auto* c = target->GetComponent<ICollectable>(); c && c->IsCollected()) target.reset();
    if (!needToScroll || !guide) return;
    if (!target) {
        FindTarget();
        if (!target) return;
    }
    Vector3 camPos = transform().position();
    // A smooth time of zero puts the guide on the goal at once; the gliding comes from the
    // camera's own damping below.
    Vector3 g = SmoothDamp(guide->transform().position(), aheadTargetPos, m_CurrentVelocity, 0.0f,
                           Time::deltaTime);
    g.z = camPos.z;
    guide->transform().SetPosition(g);
    m_LastTargetPosition = target->transform().position();
    if (!TargetReached &&
        Vector2::Distance(g, static_cast<Vector2>(m_LastTargetPosition)) < kReachDistance) {
        StartCoroutine(StartFall());
        // Lets the fall start once; later targets are followed without another intro.
        TargetReached = true;
    }
    // The goal is limited rather than the camera's position, so the camera slows down smoothly
    // towards the edge of the board.
    Vector3 goal = ApplyBounds(g);
    transform().SetPosition(
        SmoothDamp(camPos, {goal.x, goal.y, camPos.z}, speedV, kCameraSmoothTime, Time::deltaTime));
}
