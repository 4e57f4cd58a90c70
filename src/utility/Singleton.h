#pragma once
// Scene singletons as component bases.
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Fields.h"

/// Keeps one instance of T: on first access it uses the one in the scene or makes an object
/// named after T carrying a new T; a second instance that wakes destroys its own object. With
/// `dontDestroy` the instance is detached from its parent and kept across scene loads.
template <class T>
class Singleton : public engine::Component {
  public:
    bool dontDestroy = false;

    static T* Instance() {
        if (m_instance) return m_instance;
        if (T* found = engine::GameObject::FindObjectOfType<T>()) {
            m_instance = found;
            return found;
        }
        auto* go = engine::GameObject::Create(TypeLabel());
        m_instance = go->AddComponent<T>();
        return m_instance;
    }

    void Awake() override {
        if (m_instance && m_instance != this) {
            engine::GameObject::Destroy(gameObject());
            return;
        }
        m_instance = static_cast<T*>(this);
        if (dontDestroy) {
            transform().SetParent(nullptr);
            engine::GameObject::DontDestroyOnLoad(gameObject());
        }
    }
    void OnDestroy() override {
        if (m_instance == this) m_instance = nullptr;
    }
    void Serialize(engine::Fields& f) override { f("dontDestroy", dontDestroy); }

  protected:
    static inline T* m_instance = nullptr;

  private:
    static std::string TypeLabel() {
        std::string n = typeid(T).name();
        size_t i = 0;
        while (i < n.size() && n[i] >= '0' && n[i] <= '9')
            ++i;  // drop the mangled length prefix
        return n.substr(i);
    }
};

namespace Utility {

/// A lighter singleton: `Instance` is simply the last component of T that woke.
template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance() { return instance_; }
    void Awake() override { instance_ = static_cast<T*>(this); }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

  private:
    static inline T* instance_ = nullptr;
};

}  // namespace Utility
