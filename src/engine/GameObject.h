#pragma once
// A named object in the scene tree: owns its components and its children.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class GameObject : public Object {
  public:
    /// Creates an active object under `parent`, or as a root of the active scene.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& t) { tag_ = t; }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object; OnEnable/OnDisable run at once down the tree.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    /// Child by relative path ("Canvas/SafeArea/Panel"), inactive ones included.
    GameObject* Find(const std::string& path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponent(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    /// The same into `out` (cleared first).
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    }
    /// This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (auto& ch : children_)
            ch->GetComponentsInChildren(out, includeInactive);
    }
    /// Calls `fn` on each component GetComponentsInChildren would list, in its order, without
    /// making the list (what a per-frame caller uses). `fn` must not add or remove components.
    template <class T, class Fn>
    void ForEachComponentInChildren(Fn&& fn, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) fn(t);
        for (auto& ch : children_)
            ch->template ForEachComponentInChildren<T>(fn, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// First active object with this name in the loaded scenes; null if none.
    static GameObject* FindByName(const std::string& name);
    /// First object with this name, inactive ones included.
    static GameObject* FindIncludingInactive(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    /// Every active, enabled component of type T in the loaded scenes, in tree order.
    template <class T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        FindObjectsOfType(out);
        return out;
    }
    /// The same into `out` (cleared first), for callers that keep their buffer between frames.
    template <class T>
    static void FindObjectsOfType(std::vector<T*>& out) {
        out.clear();
        ForEachRoot([&out](GameObject* root) {
            const auto from = static_cast<std::ptrdiff_t>(out.size());
            root->GetComponentsInChildren(out, false);
            out.erase(std::remove_if(out.begin() + from, out.end(),
                                     [](T* t) { return !t->isActiveAndEnabled(); }),
                      out.end());
        });
    }
    template <class T>
    static T* FindObjectOfType() {
        T* result = nullptr;
        ForEachRoot([&](GameObject* root) {
            if (result) return;
            std::vector<T*> found;
            root->GetComponentsInChildren(found, false);
            for (T* t : found)
                if (t->isActiveAndEnabled()) {
                    result = t;
                    return;
                }
        });
        return result;
    }

    /// Destroys the object (with its children and components) at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    /// Keeps a root object (and its tree) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    bool isPersistent() const;
    bool destroyPending() const { return destroyPending_; }
    /// Whether one of its components may listen to stay callbacks of that kind (collision or
    /// trigger): one whose default stay callback has not run.
    bool hearsStays(bool trigger) const { return stayListeners_[trigger] > 0; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);
    static void ForEachRoot(const std::function<void(GameObject*)>& fn);
    void RefreshActive(bool parentActive);
    /// After its destroy callbacks: it and its components read as gone (not its children).
    void MarkGone();
    static void SetHierarchyFlag(GameObject* g, bool active);
    /// Counts `c` in (delta 1) or out (-1) of stayListeners_, for the stay kinds it may hear.
    void CountStayListener(const Component* c, int delta);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;         ///< its destroy callbacks ran; freed at the end of the flush
    int stayListeners_[2] = {0, 0};  ///< components that may hear collision, trigger stays
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
