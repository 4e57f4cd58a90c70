#pragma once
// Base of every behaviour attached to a GameObject.
//
// Hooks, in the order the engine calls them:
//   Awake      once, when the object first becomes active in the hierarchy (or when the component
//              is added to an active object). Other objects may not be awake yet.
//   OnEnable   every time the component becomes active and enabled.
//   Start      once, before the component's first Update.
//   Update     every frame while active and enabled, after physics and contacts.
//   LateUpdate every frame after all Updates, routines and tweens.
//   OnDisable  every time the component stops being active and enabled; its routines are stopped.
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed.
// Hooks must not delete objects directly: use Destroy, which takes effect at the end of the frame.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Fields;
class Collider2D;
struct Collision2D;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    /// Class name this component was registered under (or its C++ type name).
    const std::string& typeName() const { return typeName_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// The defaults mark the component as not having them, and the frame's walks pass it by
    /// from then on: an override must not call them.
    virtual void Update() { hooksIgnored_ |= kUpdates; }
    virtual void LateUpdate() { hooksIgnored_ |= kLateUpdates; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The game goes to the background (window minimised) or comes back; and the game ends.
    /// Sent to every enabled component.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// Physics callbacks, delivered after the physics step, never from inside it. The default
    /// stay callbacks mark the component as not listening, and it gets no stays after the first:
    /// an override must not call them.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) { IgnoreStays(kCollisionStays); }
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) { IgnoreStays(kTriggerStays); }
    virtual void OnTriggerExit2D(Collider2D*) {}

    /// Reads (and names) the component's data fields; called when it is built from JSON.
    virtual void Serialize(Fields&) {}

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

  private:
    friend class GameObject;
    friend class World;
    friend class ComponentFactory;
    friend class ContactTracker;
    static constexpr std::uint8_t kCollisionStays = 1, kTriggerStays = 2;
    static constexpr std::uint8_t kUpdates = 1, kLateUpdates = 2;
    void IgnoreStays(std::uint8_t kind);
    GameObject* gameObject_ = nullptr;
    std::uint64_t order_ = 0;        ///< creation order, which the frame's walks follow
    std::uint8_t staysIgnored_ = 0;  ///< stay kinds its default callbacks have seen
    std::uint8_t hooksIgnored_ = 0;  ///< frame hooks its defaults have seen
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  ///< OnEnable ran without a matching OnDisable
    bool destroyPending_ = false;
};

}  // namespace engine

// Component and GameObject are used together everywhere; either header gives both.
#include "engine/GameObject.h"
