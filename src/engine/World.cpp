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

void World::UnregisterComponent(Component* c) {
    for (auto& slot : components_) {
        if (slot == c) {
            slot = nullptr;
            componentsDirty_ = true;
            return;
        }
    }
}

void World::EnableComponent(Component* c) {
    if (c->destroyPending_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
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
    for (size_t i = 0; i < object->components_.size(); ++i) {
        if (!object->activeInHierarchy_) return;  // a callback switched it off again
        EnableComponent(object->components_[i].get());
    }
    for (size_t i = 0; i < object->children_.size(); ++i) {
        GameObject* ch = object->children_[i].get();
        if (ch->activeSelf_) Activate(ch);
    }
}

void World::Deactivate(GameObject* object) {
    for (size_t i = object->children_.size(); i-- > 0;) {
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
            c->awoken_ = false;
            c->OnDestroy();
        }
    }
}

void World::DestroyNow(GameObject* object) {
    if (object->activeInHierarchy_) {
        object->activeSelf_ = false;
        GameObject::SetHierarchyFlag(object, false);
        Deactivate(object);
    }
    DestroyTree(object);
    auto owned = Detach(object);
    owned.reset();
}

void World::FlushDestroys() {
    // Destroying may queue more destroys (from OnDestroy); keep going until none are left.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        while (!pendingComponents_.empty()) {
            Component* c = pendingComponents_.back();
            pendingComponents_.pop_back();
            GameObject* g = c->gameObject_;
            if (g->destroyPending_) continue;  // goes with its object
            Routines::StopAll(c);
            DisableComponent(c);
            if (c->awoken_) c->OnDestroy();
            UnregisterComponent(c);
            auto& list = g->components_;
            for (size_t i = 0; i < list.size(); ++i) {
                if (list[i].get() == c) {
                    list.erase(list.begin() + static_cast<long>(i));
                    break;
                }
            }
        }
        if (!pendingObjects_.empty()) {
            GameObject* g = pendingObjects_.front();
            pendingObjects_.erase(pendingObjects_.begin());
            // Skip objects whose ancestor is also queued: they go with it.
            bool ancestorQueued = false;
            for (GameObject* a = g->parent_; a; a = a->parent_)
                if (a->destroyPending_) ancestorQueued = true;
            if (ancestorQueued) {
                // The ancestor is still queued and takes this object with it.
                continue;
            }
            // Entries for descendants must not outlive the tree.
            std::erase_if(pendingObjects_, [&](GameObject* p) {
                for (GameObject* a = p->parent_; a; a = a->parent_)
                    if (a == g) return true;
                return false;
            });
            std::erase_if(pendingComponents_, [&](Component* c) {
                for (GameObject* a = c->gameObject_; a; a = a->parent_)
                    if (a == g) return true;
                return false;
            });
            DestroyNow(g);
        }
    }
    if (componentsDirty_) {
        std::erase(components_, nullptr);
        componentsDirty_ = false;
    }
}

void World::RunUpdate() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->enabledCalled_ || c->destroyPending_) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            if (!components_[i] || !c->enabledCalled_) continue;
        }
        c->Update();
    }
}

void World::RunLateUpdate() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->enabledCalled_ || !c->started_ || c->destroyPending_) continue;
        c->LateUpdate();
    }
}

void World::ForEachActiveComponent(const std::function<void(Component*)>& fn) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->enabledCalled_ && !c->destroyPending_) fn(c);
    }
}

void World::ClearScene() {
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
