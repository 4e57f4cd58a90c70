#pragma once
// Body control of one item. On a tall scrolling level the bodies stay frozen until they are on
// screen and nothing holds them up, at most 40 are woken at once, and a moving or popped item
// wakes the items stacked above it. On a one-screen level every body simply falls.
#include <functional>
#include <optional>
#include <vector>

#include "board/IHittable.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class ResetHook;
class Rigidbody2D;
class Collider2D;
}  // namespace engine

class Camera2DFollow;
class IPoolableComponent;
class VisibilityListener;

class ItemPhysicsManger : public engine::Component, public IHittable {
  public:
    /// Bodies counted as moving; never below 0.
    static int activeBodies;
    /// Wake-ups beyond this many moving bodies wait while the camera scrolls.
    static constexpr int kMaxActiveBodies = 40;
    static constexpr float kCheckInterval = 0.2f;

    engine::Rigidbody2D* rigidBody2D = nullptr;
    engine::Collider2D* collid = nullptr;
    engine::Ref<Camera2DFollow> camera;
    engine::Vector2 camRect;
    IPoolableComponent* iPoolable = nullptr;
    VisibilityListener* visibleListener = nullptr;
    bool visible = false;
    float startTime = 0;
    std::optional<float> saveVelocityMagnitude;
    /// While set the body control leaves the body alone.
    bool forced = false;
    /// A wake-up was refused because too many bodies move.
    bool waitWake = false;

    /// A point below the last popped chain or hammer strike.
    static engine::Vector2 LowerDinamicTreshold();
    static void SetLowerDinamicTreshold(engine::Vector2 v);

    ~ItemPhysicsManger() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetSleep(bool sleep);
    void SetSleepForced(bool sleep);
    /// Wakes the frozen items stacked above this one.
    void PullAbove();
    /// The body control of `collider`'s object, as its GetComponent would find it.
    static ItemPhysicsManger* ItemOf(const engine::Collider2D& collider);
    /// Items found by sweeping a 2 x 2 box 20 units up (down on an upside-down board).
    std::vector<ItemPhysicsManger*> GetItemsAbove();
    /// GetItemsAbove into `out` (cleared first).
    void CollectItemsAbove(std::vector<ItemPhysicsManger*>& out);
    /// Whether something holds the item up (water never does).
    bool GetColliderBelow();
    void OnBecameVis(bool isVisible);
    /// The body takes no part in a hit; the callback is never run.
    void Hit(engine::Vector2 pos, std::function<void()> callback) override;

  private:
    engine::Routine CheckRoutine();
    /// One check of the routine; false when the routine is done for good.
    bool Check();
    /// The sweep's test of a collider it meets: a frozen item above the sweeping one.
    static bool FrozenAbove(const engine::Collider2D* collider, void* sweeping);
    /// Whether no awake body control has a static body, so that no pull can wake anything.
    static bool NoneFrozen();
    static engine::Vector2 lowerDinamicTreshold_;
    static const engine::ResetHook kReset;
    engine::EventToken visibleToken_ = 0;
    std::size_t awakeIndex_ = static_cast<std::size_t>(-1);  ///< its place among the awake ones
    std::vector<engine::Collider2D*> overlapScratch_;
    // Shared by every ball: a pop reads it out before the next one asks, and one list that has
    // grown once serves a whole level where each ball's own would grow at its first pop.
    static std::vector<engine::RaycastHit2D> castScratch_;
};
