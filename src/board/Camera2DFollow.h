#pragma once
// The play camera's controller: sizes the view to the level's background, decides whether the
// board is taller than one screen, runs the level intro (board frozen, then WaitForPopup,
// Tutorial, Playing), follows the current target up a tall board, asks the generators to refill
// after every move, and answers which objects are on screen.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
}
class GeneratorItems;
class IColorableComponent;

class Camera2DFollow : public engine::Component {
  public:
    /// The play camera of the scene (last created wins).
    static Camera2DFollow* Instance;
    /// The sense of "up" for the whole board: 1, or -1 once the collection line lies above the
    /// targets. Nothing sets it back.
    static float direction;

    /// The lowest part of the view, in world units, where nothing counts as visible.
    static constexpr float HiddenBottom = 2.65f;
    /// What the view may show beyond the board's top and bottom.
    static constexpr float BoundsMargin = 4.0f;

    /// The board outline (edge collider and level loader); found at the intro when not set.
    engine::Ref<engine::GameObject> spriteShapeController;
    engine::Camera* cam = nullptr;
    engine::Rect Bounds;
    bool needToScroll = false;
    /// The board's centre line, bottom to top.
    std::vector<engine::Vector2> path;
    engine::Ref<engine::GameObject> guide;
    std::vector<engine::Ref<engine::GameObject>> targetsArray;
    /// The object followed; cleared when it reports itself collected.
    engine::Ref<engine::GameObject> target;
    bool TargetReached = false;
    engine::Vector3 m_LastTargetPosition;
    float m_OffsetZ = 0.0f;
    engine::Vector3 aheadTargetPos;
    engine::Vector3 m_CurrentVelocity;
    engine::Vector3 speedV;
    bool useCenterX = false;
    float xCenter = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

    /// The level intro, run when the session has prepared the level.
    void CameraStart();
    /// After each settled move: refreshes the target and asks the chosen generators to refill.
    void GenerateItems();

    /// On screen: inside the view, but not in its lowest HiddenBottom units.
    bool IsObjectVisible(engine::Vector2 position) const;
    /// Every active object of the scene that is on screen, in scene order.
    std::vector<engine::GameObject*> GetVisibleObjects() const;
    /// The colour component of every visible object that has one with a destroyable part.
    std::vector<IColorableComponent*> GetVisibleItems() const;
    /// The same into `out` (cleared first).
    void GetVisibleItems(std::vector<IColorableComponent*>& out) const;

    /// The world bounding box of the outline's edge-collider points (rotation ignored).
    static engine::Rect GetBounds(const engine::GameObject& outline);
    bool NeedToScroll() const;
    void FindTarget();
    void CheckTargetPosition();
    /// The generators to refill: the first one when there is no target; otherwise those whose
    /// rectangle holds the camera, else those that owe items.
    std::vector<GeneratorItems*> GetSpawner() const;
    /// The same into `out` (cleared first).
    void GetSpawner(std::vector<GeneratorItems*>& out) const;
    /// Keeps the view within BoundsMargin of the board's top and bottom.
    engine::Vector3 ApplyBounds(engine::Vector3 position) const;

    // The rules, apart from the scene, so they can be checked on their own.
    static bool ScrollNeeded(engine::Rect bounds, engine::Rect view);
    static bool VisibleIn(engine::Rect view, engine::Vector2 position);
    static engine::Vector3 ClampToBounds(engine::Vector3 position, engine::Rect bounds,
                                         float halfHeight);
    /// The highest path point at most 10 units above the first; the first on ties.
    static engine::Vector2 StartPoint(const std::vector<engine::Vector2>& path);
    /// The x of the path point nearest in height to `y`; 0 for an empty path.
    static float PathXNear(const std::vector<engine::Vector2>& path, float y);
    /// Critically damped smoothing towards `target`; a smoothing time of 0 arrives at once.
    static engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target,
                                      engine::Vector3& velocity, float smoothTime, float dt);

  private:
    engine::Routine UpdateDelayed();
    engine::Routine FindTargetAndWait();
    engine::Routine StartFall();
    void SetZoomFromBackground();
    static engine::GameObject* FindOutline();

    engine::EventToken enterGameToken_ = 0;
    engine::EventToken nextMoveToken_ = 0;
    mutable std::vector<engine::GameObject*> scratch_;
};
