/*
 * Owns the root objects and drives component callbacks. Components register in one flat update
 * list, which RunUpdate and RunLateUpdate walk; Activate and Deactivate decide which of them get
 * calls. Destruction has two stages: QueueDestroy only marks and queues, then FlushDestroys runs
 * the callbacks, marks whole trees as gone and finally frees them. Callbacks may create, disable
 * or destroy objects at nearly any point, so the walks go by index, and removals leave empty slots
 * until no walk is running.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

GameObject* World::AdoptRoot(std::unique_ptr<GameObject> object, bool persistent) {
    GameObject* raw = object.get();
    raw->parent_ = nullptr;
    (persistent ? persistent_ : roots_).push_back(std::move(object));
    return raw;
}

// Takes the object out of the list that owns it and hands ownership to the caller, who must place
// it again or it is deleted. Returns null when no list holds it.
std::unique_ptr<GameObject> World::Detach(GameObject* object) {
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == object) {
                auto owned = std::move(list[i]);
                list.erase(list.begin() + static_cast<long>(i));
                return owned;
            }
        }
        return nullptr;
    };
    if (object->parent_) {
        auto owned = take(object->parent_->children_);
        object->parent_ = nullptr;
        return owned;
    }
    if (auto owned = take(roots_)) return owned;
    return take(persistent_);
}

// The component remembers its slot, so removal needs no search.
void World::RegisterComponent(Component* c) {
    c->updateSlot_ = components_.size();
    components_.push_back(c);
}

void World::UnregisterComponent(Component* c) {
    const std::size_t slot = c->updateSlot_;
    c->updateSlot_ = Component::kNoSlot;
    // Acts only if the slot still holds this component, so a repeated call changes nothing.
    if (slot >= components_.size() || components_[slot] != c) return;
    // The slot stays empty until the next compaction: the walks skip it, and nothing shifts
    // under a walk in progress.
    components_[slot] = nullptr;
    componentsDirty_ = true;
}

// Closes the gaps in place, keeping the order, and gives the moved components their new slots: [A,
// empty, B] becomes [A, B] with B in slot 1. During a walk it does nothing and the dirty flag
// stays set for a later flush.
void World::CompactComponents() {
    if (!componentsDirty_ || walking_ > 0) return;
    std::size_t kept = 0;
    for (Component* c : components_) {
        if (!c) continue;
        c->updateSlot_ = kept;
        components_[kept++] = c;
    }
    components_.resize(kept);
    componentsDirty_ = false;
}

// Awake runs once, even for a disabled component. Its flag is set before the call so that re-entry
// cannot repeat it.
void World::EnableComponent(Component* c) {
    if (c->destroyPending_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Tested after Awake, which may have disabled the component or its object. enabledCalled_
    // pairs each OnEnable with one OnDisable.
    if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void World::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

void World::Activate(GameObject* object) {
    if (!object->activeInHierarchy_ || object->destroyPending_) return;
    // The size is read again on every pass because a callback may add components.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        if (!object->activeInHierarchy_) return;  // a callback switched it off again
        EnableComponent(object->components_[i].get());
    }
    for (size_t i = 0; i < object->children_.size(); ++i) {
        GameObject* ch = object->children_[i].get();
        if (ch->activeSelf_) Activate(ch);
    }
}

// Expects the activeInHierarchy_ flags to be cleared already. Children go first, from last to
// first, and those switched off by themselves are skipped because they had their callbacks
// earlier.
void World::Deactivate(GameObject* object) {
    for (size_t i = object->children_.size(); i-- > 0;) {
        // A callback may have removed children since the count was taken.
        if (i >= object->children_.size()) continue;
        GameObject* ch = object->children_[i].get();
        if (ch->activeSelf_ && !ch->activeInHierarchy_) Deactivate(ch);
    }
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        Routines::StopAll(c);
        DisableComponent(c);
    }
}

void World::QueueDestroy(GameObject* object) {
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    pendingObjects_.push_back(object);
}

void World::QueueDestroy(Component* component) {
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
    pendingComponents_.push_back(component);
}

void World::DestroyTree(GameObject* object) {
    // OnDestroy children first; only components that ever woke get it.
    for (size_t i = object->children_.size(); i-- > 0;) {
        if (i < object->children_.size()) DestroyTree(object->children_[i].get());
    }
    for (auto& c : object->components_) {
        Routines::StopAll(c.get());
        if (c->awoken_) {
            // Cleared before the callback, so OnDestroy cannot run twice for one component.
            c->awoken_ = false;
            c->OnDestroy();
        }
    }
}

void World::DestroyNow(GameObject* object) {
    if (object->activeInHierarchy_) {
        // The flags go down before the callbacks, so OnDisable already sees the tree as inactive
        // and Deactivate does not skip the children.
        object->activeSelf_ = false;
        GameObject::SetHierarchyFlag(object, false);
        Deactivate(object);
    }
    DestroyTree(object);
    // Everything in the tree reads as gone from here on: handles are null, finders and
    // GetComponent skip it, and destroying any of it again does nothing.
    static std::vector<GameObject*> stack;
    stack.assign(1, object);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->MarkGone();
        for (const auto& ch : g->children_)
            stack.push_back(ch.get());
    }
    destroyed_.push_back(object);
}

void World::DestroyPendingComponent(Component* c) {
    GameObject* g = c->gameObject_;
    if (g->destroyPending_) return;  // goes with its object
    Routines::StopAll(c);
    DisableComponent(c);
    if (c->awoken_) c->OnDestroy();
    // Must come before the erase below, which gives up the owning pointer while the update list
    // still has a raw one.
    UnregisterComponent(c);
    auto& list = g->components_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == c) {
            list.erase(list.begin() + static_cast<long>(i));
            break;
        }
    }
}

void World::FreeDestroyed() {
    if (destroyed_.empty()) return;
    // Each list that owns the top of a destroyed tree is compacted once, keeping the order of
    // what stays; what goes is freed only after every list is whole again.
    std::vector<std::vector<std::unique_ptr<GameObject>>*> owners;
    bool rootsToo = false;
    for (GameObject* g : destroyed_) {
        GameObject* p = g->parent_;
        if (!p)
            rootsToo = true;
        else if (!p->destroyed_)  // else it goes with its destroyed parent
            owners.push_back(&p->children_);
    }
    // Several destroyed siblings share one list; sorting brings equal pointers together so that
    // unique can drop the repeats.
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    // A missing parent does not tell which of the two root lists owns the object, so both are
    // checked.
    if (rootsToo) {
        owners.push_back(&roots_);
        owners.push_back(&persistent_);
    }
    std::vector<std::unique_ptr<GameObject>> freed;
    for (auto* list : owners) {
        // Survivors slide down over the gaps: [A, gone, B] becomes [A, B]. Before the first gap an
        // entry is moved onto itself, which unique_ptr allows.
        std::size_t kept = 0;
        for (auto& o : *list) {
            if (o->destroyed_)
                freed.push_back(std::move(o));
            else
                (*list)[kept++] = std::move(o);
        }
        list->erase(list->begin() + static_cast<long>(kept), list->end());
    }
    // Emptied before the objects are deleted, so it never holds dangling pointers.
    destroyed_.clear();
    freed.clear();
}

void World::FlushDestroys() {
    // A flush asked for from a destroy callback is this one, which goes on until nothing is
    // queued.
    if (flushing_) return;
    flushing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{flushing_};
    // Destroying may queue more destroys (from OnDestroy); keep going until none are left.
    for (;;) {
        // Drained before each object, so components queued by an OnDestroy are handled while their
        // objects still exist.
        while (!pendingComponents_.empty()) {
            Component* c = pendingComponents_.back();
            pendingComponents_.pop_back();
            DestroyPendingComponent(c);
        }
        if (nextPending_ == pendingObjects_.size()) break;
        // Walked by index, in the order queued, because callbacks may append to the vector
        // meanwhile.
        GameObject* g = pendingObjects_[nextPending_++];
        // An object under a queued or destroyed one goes with it.
        bool ancestorQueued = false;
        for (GameObject* a = g->parent_; a && !ancestorQueued; a = a->parent_)
            ancestorQueued = a->destroyPending_;
        if (!ancestorQueued) DestroyNow(g);
    }
    // Both queues must be empty before anything is freed, since they hold raw pointers.
    pendingObjects_.clear();
    nextPending_ = 0;
    FreeDestroyed();
    CompactComponents();
}

namespace {
// Holds the update list's compaction off while a walk over it runs.
struct Walk {
    int& depth;
    explicit Walk(int& d) : depth(d) { ++depth; }
    ~Walk() { --depth; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
};
}  // namespace

void World::RunUpdate() {
    const Walk walk(walking_);
    // Components registered during the walk lie beyond this count and get their first call in a
    // later one.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->enabledCalled_ || c->destroyPending_) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            // Start may have destroyed or disabled the component. The slot is tested first,
            // because an emptied slot means that c may no longer be valid.
            if (!components_[i] || !c->enabledCalled_) continue;
        }
        c->Update();
    }
}

void World::RunLateUpdate() {
    const Walk walk(walking_);
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // One that has not started is left out, so LateUpdate never comes before Start.
        if (!c || !c->enabledCalled_ || !c->started_ || c->destroyPending_) continue;
        c->LateUpdate();
    }
}

void World::ForEachActiveComponent(const std::function<void(Component*)>& fn) {
    const Walk walk(walking_);
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->enabledCalled_ && !c->destroyPending_) fn(c);
    }
}

void World::ClearScene() {
    // Queuing only marks objects, so the list does not change under this loop; persistent roots
    // are left alone.
    for (auto& r : roots_)
        QueueDestroy(r.get());
    FlushDestroys();
}

void World::ClearAll() {
    for (auto& r : persistent_)
        QueueDestroy(r.get());
    for (auto& r : roots_)
        QueueDestroy(r.get());
    FlushDestroys();
}

}  // namespace engine
