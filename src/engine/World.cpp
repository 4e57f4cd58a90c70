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

namespace {
bool OrderBelow(const auto& entry, std::uint64_t order) {
    return entry.order < order;
}
bool OrderAbove(std::uint64_t order, const auto& entry) {
    return order < entry.order;
}
}  // namespace

void World::RegisterComponent(Component* c) {
    c->order_ = nextOrder_++;
    // Room for every component enabled at once, so that enabling one never grows a list.
    if (++registered_ > walks_[kAllEnabled].listed.capacity()) {
        for (Walked& w : walks_) {
            w.listed.reserve(registered_ * 2);
            w.arrived.reserve(registered_ * 2);
        }
    }
}

void World::UnregisterComponent(Component* c) {
    if (c->enabledCalled_) Unlist(c, 0, kWalks);
    --registered_;
}

void World::List(Component* c) {
    // What each walk passes by: nothing, components without Update, without LateUpdate.
    constexpr std::uint8_t kWalkIgnores[] = {0, Component::kUpdates, Component::kLateUpdates};
    for (int w = 0; w < kWalks; ++w) {
        if (c->hooksIgnored_ & kWalkIgnores[w]) continue;
        std::vector<Listed>& arrived = walks_[w].arrived;
        const auto at =
            std::upper_bound(arrived.begin(), arrived.end(), c->order_, OrderAbove<Listed>);
        arrived.insert(at, Listed{c->order_, c});
    }
}

void World::Unlist(Component* c, int from, int to) {
    for (int w = from; w < to; ++w) {
        Walked& walk = walks_[w];
        const auto l =
            std::lower_bound(walk.listed.begin(), walk.listed.end(), c->order_, OrderBelow<Listed>);
        if (l != walk.listed.end() && l->component == c) {
            // A walk may be going down the list: the entry stays, empty, until the next merge.
            l->component = nullptr;
            walk.gaps = true;
            continue;
        }
        const auto a = std::lower_bound(walk.arrived.begin(), walk.arrived.end(), c->order_,
                                        OrderBelow<Listed>);
        if (a != walk.arrived.end() && a->component == c) walk.arrived.erase(a);
    }
}

bool World::StillListed(std::uint64_t order, const Component* c) const {
    const Walked& all = walks_[kAllEnabled];
    const auto l =
        std::lower_bound(all.listed.begin(), all.listed.end(), order, OrderBelow<Listed>);
    if (l != all.listed.end() && l->component == c) return true;
    const auto a =
        std::lower_bound(all.arrived.begin(), all.arrived.end(), order, OrderBelow<Listed>);
    return a != all.arrived.end() && a->component == c;
}

void World::MergeListed(Walked& walk) {
    std::vector<Listed>& listed = walk.listed;
    if (walk.gaps) {
        std::erase_if(listed, [](const Listed& e) { return !e.component; });
        walk.gaps = false;
    }
    if (walk.arrived.empty()) return;
    // Merged from the back, in place: both lists are in creation order.
    std::size_t from = listed.size(), next = walk.arrived.size();
    listed.resize(from + next);
    for (std::size_t to = listed.size(); next > 0;) {
        if (from > 0 && listed[from - 1].order > walk.arrived[next - 1].order)
            listed[--to] = listed[--from];
        else
            listed[--to] = walk.arrived[--next];
    }
    walk.arrived.clear();
}

void World::EnableComponent(Component* c) {
    if (c->destroyPending_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy_) {
        c->enabledCalled_ = true;
        List(c);
        c->OnEnable();
    }
}

void World::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    Unlist(c, 0, kWalks);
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
    UnregisterComponent(c);
    g->CountStayListener(c, -1);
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
        while (!pendingComponents_.empty()) {
            Component* c = pendingComponents_.back();
            pendingComponents_.pop_back();
            DestroyPendingComponent(c);
        }
        if (nextPending_ == pendingObjects_.size()) break;
        GameObject* g = pendingObjects_[nextPending_++];
        // An object under a queued or destroyed one goes with it.
        bool ancestorQueued = false;
        for (GameObject* a = g->parent_; a && !ancestorQueued; a = a->parent_)
            ancestorQueued = a->destroyPending_;
        if (!ancestorQueued) DestroyNow(g);
    }
    pendingObjects_.clear();
    nextPending_ = 0;
    FreeDestroyed();
}

namespace {
// Holds merges of the enabled lists off while a walk over them runs.
struct WalkDepth {
    int& depth;
    explicit WalkDepth(int& d) : depth(d) { ++depth; }
    ~WalkDepth() { --depth; }
    WalkDepth(const WalkDepth&) = delete;
    WalkDepth& operator=(const WalkDepth&) = delete;
};
}  // namespace

template <class Visit>
void World::Walk(int which, Visit&& visit) {
    if (walking_ == 0)
        for (Walked& w : walks_)
            MergeListed(w);
    Walked& walk = walks_[which];
    const WalkDepth depth(walking_);
    const std::uint64_t limit = nextOrder_;  // created during the walk: not this time
    std::uint64_t last = 0;
    std::size_t i = 0;
    for (;;) {
        while (i < walk.listed.size() && !walk.listed[i].component)
            ++i;
        // Hooks may enable and disable components: arrived is searched afresh at every step.
        const auto a =
            std::upper_bound(walk.arrived.begin(), walk.arrived.end(), last, OrderAbove<Listed>);
        const bool fromListed =
            i < walk.listed.size() && (a == walk.arrived.end() || walk.listed[i].order < a->order);
        if (!fromListed && a == walk.arrived.end()) break;
        const Listed next = fromListed ? walk.listed[i++] : *a;
        if (next.order >= limit) break;
        last = next.order;
        // One found without the walk's hook leaves its list for good.
        if (visit(next.order, next.component)) Unlist(next.component, which, which + 1);
    }
}

void World::RunUpdate() {
    Walk(kUpdaters, [this](std::uint64_t order, Component* c) -> bool {
        if (c->destroyPending_) return false;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            if (!StillListed(order, c)) return false;
        }
        c->Update();
        return c->hooksIgnored_ & Component::kUpdates;
    });
}

void World::RunLateUpdate() {
    Walk(kLateUpdaters, [](std::uint64_t, Component* c) -> bool {
        if (!c->started_ || c->destroyPending_) return false;
        c->LateUpdate();
        return c->hooksIgnored_ & Component::kLateUpdates;
    });
}

void World::ForEachActiveComponent(const std::function<void(Component*)>& fn) {
    Walk(kAllEnabled, [&fn](std::uint64_t, Component* c) -> bool {
        if (!c->destroyPending_) fn(c);
        return false;
    });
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
