#pragma once
// The rule of the persistent managers (the records, the main-thread queue): the first one stays
// and survives every scene load; a later duplicate destroys its own object. Instance is cleared
// when the one that stayed goes.
#include "engine/GameObject.h"

namespace Utility {

class PersistentInstance {
  public:
    /// Called when the component wakes: publishes `self` in `instance` and keeps its object
    /// across scene loads, or, when another one is there already, destroys `self`'s object.
    /// True for the one that stays; a duplicate's wake should end at once.
    template <class T>
    static bool Claim(T*& instance, T* self) {
        if (instance && instance != self) {
            engine::GameObject::Destroy(self->gameObject());
            return false;
        }
        instance = self;
        engine::GameObject::DontDestroyOnLoad(self->gameObject());
        return true;
    }
    /// Clears `instance` when it still holds `self`; called when the component is destroyed.
    /// True when it held `self`.
    template <class T>
    static bool Release(T*& instance, const T* self) {
        if (instance != self) return false;
        instance = nullptr;
        return true;
    }
};

}  // namespace Utility
