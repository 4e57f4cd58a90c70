#pragma once
// Owns the Box2D world and runs the physics part of the frame: before the step it builds pending
// colliders, teleports bodies whose transforms were moved by script and applies effector and
// move forces; after it writes poses back to transforms and delivers contact callbacks.
// Engine-internal: game code uses Rigidbody2D, the colliders and Physics2D.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/ContactTracker.h"

class b2World;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;
class BuoyancyEffector2D;

class PhysicsSystem : public EngineSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The engine's physics system, added to the engine when missing.
    static PhysicsSystem& Ensure();
    /// The live system, or null before first use and after shutdown.
    static PhysicsSystem* Instance() { return instance_; }

    b2World& world() { return *world_; }
    const b2World& world() const { return *world_; }

    /// Steps when the simulation mode is Update and the frame's scaled time is positive.
    void StepPhysics(float dt) override;
    void Shutdown() override;
    /// One full step of `dt` seconds with its callbacks. Refused (false) while a step or its
    /// callbacks are running.
    bool Step(float dt);
    bool busy() const { return busy_; }

    /// Builds colliders that were enabled or changed since the last step.
    void SyncColliders();
    /// Teleports bodies whose transforms moved, rebuilds rescaled colliders, re-filters colliders
    /// whose object changed layer.
    void SyncTransforms();
    /// Re-runs the contact filter on every fixture (the collision matrix changed).
    void RefilterAll();
    void SetGravity(float x, float y);
    /// Forgets recorded contacts (tests start from a clean slate).
    void ClearContacts();
    /// Room for `pairs` touching pairs before play, so that play's contacts grow no list.
    void ReserveContacts(int pairs) { tracker_.Reserve(pairs); }

    Collider2D* FindCollider(std::uint64_t id) const;
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;

    // Component registration (engine-internal).
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Enable(Collider2D* c);
    void Disable(Collider2D* c);
    void MarkDirty(Collider2D* c);
    void Enable(Rigidbody2D* rb);
    void Disable(Rigidbody2D* rb);
    void Add(BuoyancyEffector2D* e);
    void Remove(BuoyancyEffector2D* e);

  private:
    /// Moves a body to its object's pose when a script moved the object since the last sync.
    void SyncBody(Rigidbody2D* rb);
    struct Slot {
        Collider2D* collider = nullptr;
        std::uint64_t id = 0;
    };

    void Build(Collider2D* c);
    void Release(Collider2D* c);
    Rigidbody2D* FindRigidbody(Collider2D* c) const;
    void BeforeStep(float dt);
    void AfterStep();
    void ForgetAll();
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T* item);

    static inline PhysicsSystem* instance_ = nullptr;
    std::unique_ptr<b2World> world_;
    ContactRecorder recorder_;
    ContactTracker tracker_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint64_t nextCreationOrder_ = 1;
    std::vector<Collider2D*> colliders_;  ///< enabled ones
    std::vector<Collider2D*> dirty_;
    std::vector<Rigidbody2D*> bodies_;  ///< enabled ones
    std::vector<BuoyancyEffector2D*> effectors_;
    std::vector<Collider2D*> scratchColliders_;
    bool busy_ = false;
};

}  // namespace engine
