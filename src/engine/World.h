#pragma once
// The tree of live objects: scene roots, persistent roots, the update list, deferred destroys
// and scene loads. Engine-internal; game code uses GameObject, Component and SceneManager.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Component;

class World {
  public:
    static World& Get();

    std::vector<std::unique_ptr<GameObject>>& roots() { return roots_; }
    std::vector<std::unique_ptr<GameObject>>& persistentRoots() { return persistent_; }

    /// Takes ownership of a new object as a root (of the scene, or persistent).
    GameObject* AdoptRoot(std::unique_ptr<GameObject> object, bool persistent = false);
    /// Removes an object from wherever it is owned and hands it over.
    std::unique_ptr<GameObject> Detach(GameObject* object);

    void RegisterComponent(Component* c) { components_.push_back(c); }
    void UnregisterComponent(Component* c);

    /// Awake/OnEnable for an object tree that has just become active (parent first).
    void Activate(GameObject* object);
    /// OnDisable for an object tree that has just become inactive (children first).
    void Deactivate(GameObject* object);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);

    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    /// Applies queued destroys: OnDisable, OnDestroy (children first), then frees.
    void FlushDestroys();

    /// Frame phases that walk the components.
    void RunUpdate();
    void RunLateUpdate();
    void ForEachActiveComponent(const std::function<void(Component*)>& fn);

    /// Destroys every scene object (not persistent ones) at once.
    void ClearScene();
    /// Destroys everything, persistent objects included (shutdown and tests).
    void ClearAll();

    bool building = false;  ///< an Instantiate or scene load is in progress

  private:
    void DestroyNow(GameObject* object);
    void DestroyTree(GameObject* object);
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> persistent_;
    std::vector<Component*> components_;  ///< every live component, in creation order
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    bool componentsDirty_ = false;
};

}  // namespace engine
