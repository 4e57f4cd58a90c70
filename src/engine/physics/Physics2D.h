#pragma once
// Settings of the 2D world and its queries. One world unit is one metre.
//
// Result order: overlap queries return each collider once, nearest first by the distance from
// the query point to the collider's worldCenter() (its offset point), ties broken by creation
// order. Ray, line and shape casts return each collider once (its nearest hit), sorted by distance
// from the origin, ties by creation order. Casts that start inside a collider report it at
// distance 0 while queriesStartInColliders is on (the default).
//
// Every query has a form that fills a caller's vector (cleared first, its capacity reused, so
// repeated queries do not allocate) and returns the count; the forms returning a vector wrap it.
// Queries see colliders enabled this frame at once; transforms moved by script since the last
// step are seen after the next step, or at once after SyncTransforms() (or with
// autoSyncTransforms on). Masks are layer bit masks (LayerMask::GetMask).
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
  public:
    /// Every layer except "Ignore Raycast".
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    static SimulationMode2D simulationMode();
    static void SetSimulationMode(SimulationMode2D mode);
    /// Steps the world by `dt` seconds now, with its callbacks. Only in Script mode; false when
    /// refused (another mode, dt <= 0, or called from inside a physics callback).
    static bool Simulate(float dt);
    /// Longest step a frame may take; longer frames are stepped with this.
    static float maxStepTime();
    static void SetMaxStepTime(float seconds);
    static int velocityIterations();
    static void SetVelocityIterations(int n);
    static int positionIterations();
    static void SetPositionIterations(int n);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool start);
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool automatic);
    /// Gives moved transforms to their bodies now, without stepping.
    static void SyncTransforms();
    /// What every query does first (builds the colliders enabled since, or moves them with their
    /// transforms under autoSyncTransforms): a caller that skips a query it knows would find
    /// nothing calls this instead, so the world changes just as if it had asked.
    static void PrepareQueries();

    /// Layer collision matrix: colliders on two ignoring layers neither touch nor trigger.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Bit mask of the layers that `layer` collides with.
    static std::uint32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, std::uint32_t mask);
    static bool IsTouching(const Collider2D* a, const Collider2D* b);

    static int OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results,
                               std::uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                    std::uint32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = DefaultRaycastLayers);

    static int OverlapCircleAll(Vector2 point, float radius, std::vector<Collider2D*>& results,
                                std::uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(
        Vector2 point, float radius, std::uint32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius,
                                     std::uint32_t layerMask = DefaultRaycastLayers);

    /// A box of `size` centred on `point`, turned by `angle` degrees.
    static int OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                             std::vector<Collider2D*>& results,
                             std::uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  std::uint32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                  std::uint32_t layerMask = DefaultRaycastLayers);

    /// A capsule of `size` (its round ends on the longer side when `vertical` says so) centred
    /// on `point`, turned by `angle` degrees.
    static int OverlapCapsuleAll(Vector2 point, Vector2 size, bool vertical, float angle,
                                 std::vector<Collider2D*>& results,
                                 std::uint32_t layerMask = DefaultRaycastLayers);

    static int RaycastAll(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results,
                          float distance = Mathf::Infinity,
                          std::uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = Mathf::Infinity,
                                                std::uint32_t layerMask = DefaultRaycastLayers);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                std::uint32_t layerMask = DefaultRaycastLayers);

    static int LinecastAll(Vector2 start, Vector2 end, std::vector<RaycastHit2D>& results,
                           std::uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                                 std::uint32_t layerMask = DefaultRaycastLayers);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end,
                                 std::uint32_t layerMask = DefaultRaycastLayers);

    /// Sweeps a box of `size` turned by `angle` degrees from `origin` along `direction`.
    static int BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                          std::vector<RaycastHit2D>& results, float distance = Mathf::Infinity,
                          std::uint32_t layerMask = DefaultRaycastLayers);
    /// The same, meeting only the colliders `filter` keeps: it sees each collider the sweep may
    /// reach before its shapes are tested, so a caller wanting few of them skips the rest cheaply.
    using ColliderFilter = bool (*)(const Collider2D* collider, void* context);
    static int BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                          std::vector<RaycastHit2D>& results, float distance,
                          std::uint32_t layerMask, ColliderFilter filter, void* context);
    static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle,
                                                Vector2 direction, float distance = Mathf::Infinity,
                                                std::uint32_t layerMask = DefaultRaycastLayers);
    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance = Mathf::Infinity,
                                std::uint32_t layerMask = DefaultRaycastLayers);

    static int CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                             std::vector<RaycastHit2D>& results, float distance = Mathf::Infinity,
                             std::uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = Mathf::Infinity,
                                                   std::uint32_t layerMask = DefaultRaycastLayers);
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = Mathf::Infinity,
                                   std::uint32_t layerMask = DefaultRaycastLayers);

    /// Restores every setting to its default (tests).
    static void ResetForTests();
};

}  // namespace engine
