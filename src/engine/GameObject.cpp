/*
 * Keeps the tree of game objects: parents own their children and objects own their components,
 * while the World owns the roots and runs the hooks. Activity is cached per object and pushed down
 * the subtree when a switch changes, before the World is told. Lookups walk the same tree from the
 * World's two root lists, and destruction is queued with the World rather than done on the spot.
 */
#include "engine/GameObject.h"

#include <typeinfo>

#include "engine/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
    // Children first, then own components; handles read null from here on.
    children_.clear();
    // All components leave the World's registry while each of them still exists; the clear below
    // then frees them.
    for (auto& c : components_)
        World::Get().UnregisterComponent(c.get());
    components_.clear();
    MarkDead();
}

// Makes the object and its components read as dead while their memory stays in place. Children are
// not touched, so each object of a subtree needs its own call.
void GameObject::MarkGone() {
    destroyPending_ = true;
    destroyed_ = true;
    MarkDead();
    for (auto& c : components_) {
        c->destroyPending_ = true;
        c->MarkDead();
    }
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        // The new object takes its parent's state, so a component added under an inactive parent
        // is not enabled yet.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        raw->activeInHierarchy_ = true;
        World::Get().AdoptRoot(std::move(obj));
    }
    return raw;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    if (c->typeName_.empty()) c->typeName_ = typeid(*c).name();
    components_.push_back(std::move(component));
    // Counted before the component can be enabled, because a later IgnoreStays subtracts this same
    // share. Kinds already ignored before it had an object are left out.
    CountStayListener(c, 1);
    World::Get().RegisterComponent(c);
    // During building the hooks are held back, since the rest of the scene or template may not
    // exist yet.
    if (!World::Get().building && activeInHierarchy_) World::Get().EnableComponent(c);
    return c;
}

// Slot 0 counts components still listening for collision stays, slot 1 those for trigger stays.
// Add and remove must see the same mask, or the counts drift.
void GameObject::CountStayListener(const Component* c, int delta) {
    if (!(c->staysIgnored_ & Component::kCollisionStays)) stayListeners_[0] += delta;
    if (!(c->staysIgnored_ & Component::kTriggerStays)) stayListeners_[1] += delta;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to hold it back, so its own switch alone decides.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Switching a child under an inactive parent ends here: its own flag is stored, but its state
    // in the hierarchy stays false and no hook runs.
    if (now == activeInHierarchy_) return;
    // Flags first for the whole subtree, so every callback sees the final state.
    SetHierarchyFlag(this, now);
    if (World::Get().building) return;
    if (now) {
        World::Get().Activate(this);
    } else {
        World::Get().Deactivate(this);
    }
}

void GameObject::SetHierarchyFlag(GameObject* g, bool active) {
    g->activeInHierarchy_ = active;
    // A child switched off itself is inactive whichever way the parent goes, so its whole branch
    // already holds the right flags.
    for (auto& ch : g->children_)
        if (ch->activeSelf_) SetHierarchyFlag(ch.get(), active);
}

// Resolves a path relative to this object, inactive children included; an empty path gives the
// object itself. For "A/B" each child named A is tried in turn, so a first A without a B does not
// hide a second one that has it.
GameObject* GameObject::Find(const std::string& path) const {
    if (path.empty()) return const_cast<GameObject*>(this);
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& ch : children_) {
        if (ch->name_ != head || ch->destroyPending_) continue;
        if (slash == std::string::npos) return ch.get();
        if (GameObject* g = ch->Find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

void GameObject::ForEachRoot(const std::function<void(GameObject*)>& fn) {
    auto& w = World::Get();
    // Walks by index and reads the size anew each step, so a callback that adds roots does not
    // invalidate the loop.
    for (size_t i = 0; i < w.persistentRoots().size(); ++i)
        fn(w.persistentRoots()[i].get());
    for (size_t i = 0; i < w.roots().size(); ++i)
        fn(w.roots()[i].get());
}

namespace {
// Depth first, parent before children. An inactive object, unless those are included, or one
// waiting to be destroyed hides its whole subtree.
GameObject* FindInTree(GameObject* g, const std::string& name, bool includeInactive) {
    if (!includeInactive && !g->activeInHierarchy()) return nullptr;
    if (g->destroyPending()) return nullptr;
    if (g->name() == name) return g;
    for (auto& ch : g->children())
        if (GameObject* f = FindInTree(ch.get(), name, includeInactive)) return f;
    return nullptr;
}

// A plain name is searched at any depth, while a path with a slash must begin at a root: "B" finds
// A's child B, but "B/C" needs a root named B. Scene roots come before persistent ones.
GameObject* FindPath(const std::string& path, bool includeInactive) {
    GameObject* result = nullptr;
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    auto& w = World::Get();
    auto visit = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (auto& r : list) {
            if (result) return;
            if (slash == std::string::npos) {
                result = FindInTree(r.get(), head, includeInactive);
            } else if (r->name() == head && !r->destroyPending()) {
                GameObject* g = r->Find(rest);
                if (g && (includeInactive || g->activeInHierarchy())) result = g;
            }
        }
    };
    visit(w.roots());
    visit(w.persistentRoots());
    return result;
}

void CollectTag(GameObject* g, const std::string& tag, std::vector<GameObject*>& out) {
    if (!g->activeInHierarchy() || g->destroyPending()) return;
    if (g->tag() == tag) out.push_back(g);
    for (auto& ch : g->children())
        CollectTag(ch.get(), tag, out);
}
}  // namespace

GameObject* GameObject::FindByName(const std::string& name) {
    return FindPath(name, false);
}
GameObject* GameObject::FindIncludingInactive(const std::string& name) {
    return FindPath(name, true);
}

// Gathers every match and gives the first; ForEachRoot visits persistent roots first, so a tagged
// object there wins over one in the scene.
GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    ForEachRoot([&](GameObject* r) { CollectTag(r, tag, out); });
    return out;
}

void GameObject::Destroy(GameObject* object) {
    if (object) World::Get().QueueDestroy(object);
}
void GameObject::Destroy(Component* component) {
    if (component) World::Get().QueueDestroy(component);
}

// Persistence belongs to whole trees: the topmost ancestor moves to the persistent list, taking
// the object's siblings along. Detach hands over ownership, so the tree is never destroyed on the
// way.
void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_)
        root = root->parent_;
    if (root->isPersistent()) return;
    auto owned = World::Get().Detach(root);
    World::Get().AdoptRoot(std::move(owned), true);
}

// Only roots are listed, so a child is persistent exactly when its topmost ancestor is.
bool GameObject::isPersistent() const {
    const GameObject* root = this;
    while (root->parent_)
        root = root->parent_;
    for (auto& r : World::Get().persistentRoots())
        if (r.get() == root) return true;
    return false;
}

}  // namespace engine
