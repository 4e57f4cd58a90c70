#pragma once
// The tree of live objects: scene roots, persistent roots, the lists the frame walks, deferred
// destroys and scene loads. Engine-internal; game code uses GameObject, Component and SceneManager.
#include <cstddef>
#include <cstdint>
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

    /// Gives a new component its place in the frame's walks (after every older one).
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);

    /// Awake/OnEnable for an object tree that has just become active (parent first).
    void Activate(GameObject* object);
    /// OnDisable for an object tree that has just become inactive (children first).
    void Deactivate(GameObject* object);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);

    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    /// Applies queued destroys: OnDisable, OnDestroy (children first), then frees. A destroyed
    /// object reads as gone at once (handles null, finders skip it); the memory of everything
    /// destroyed in one flush is freed together at its end, each owner's list compacted once, so
    /// that tearing down many objects costs no more than visiting them.
    void FlushDestroys();

    /// Frame phases that walk the enabled components, oldest first. A walk visits what is
    /// enabled when it gets there, so a component enabled by an older one's hook during the walk
    /// is visited too; one created during the walk waits for the next.
    void RunUpdate();
    void RunLateUpdate();
    void ForEachActiveComponent(const std::function<void(Component*)>& fn);

    /// Destroys every scene object (not persistent ones) at once.
    void ClearScene();
    /// Destroys everything, persistent objects included (shutdown and tests).
    void ClearAll();

    bool building = false;  ///< an Instantiate or scene load is in progress

  private:
    /// Runs the destroy callbacks of a tree and marks it gone; its memory goes at FreeDestroyed.
    void DestroyNow(GameObject* object);
    void DestroyTree(GameObject* object);
    void DestroyPendingComponent(Component* c);
    /// Frees the trees destroyed in this flush, compacting each owner's list once.
    void FreeDestroyed();
    /// A component in a walk's lists, with its creation order.
    struct Listed {
        std::uint64_t order = 0;
        Component* component = nullptr;  ///< null once it left
    };
    /// A walk's components by creation order: a walk goes down `listed` by index, so during
    /// walks an entry is only cleared, never moved; components enabled since the last merge wait
    /// in `arrived` (also by creation order), where a walk finds them by order.
    struct Walked {
        std::vector<Listed> listed, arrived;
        bool gaps = false;
    };
    /// Every enabled component; those of them that may have an Update; a LateUpdate.
    enum : int { kAllEnabled, kUpdaters, kLateUpdaters, kWalks };

    /// Visits walk `which`'s components; `visit` answers whether one lacks the walk's hook.
    template <class Visit>
    void Walk(int which, Visit&& visit);
    void List(Component* c);
    /// Takes `c` out of walks [from, to).
    void Unlist(Component* c, int from, int to);
    /// Whether `c` (of creation order `order`) is still enabled and alive.
    bool StillListed(std::uint64_t order, const Component* c) const;
    /// Moves the components enabled since into the walked list and drops the gaps, keeping the
    /// order; only between walks.
    static void MergeListed(Walked& walk);

    // Declared before the roots, so that they outlive any object still alive at exit.
    Walked walks_[kWalks];
    std::uint64_t nextOrder_ = 1;
    std::size_t registered_ = 0;
    std::vector<GameObject*> pendingObjects_;  ///< taken in order from nextPending_ on
    std::size_t nextPending_ = 0;
    std::vector<Component*> pendingComponents_;
    std::vector<GameObject*> destroyed_;  ///< destroyed in this flush, not freed yet
    bool flushing_ = false;
    int walking_ = 0;  ///< walks over the enabled components in progress
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> persistent_;
};

}  // namespace engine
