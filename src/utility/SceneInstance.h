#pragma once
// The rule of the scene singletons (the session, the play camera, the pools, the level loader,
// the sound players): the last one created wins, and Instance is cleared when its holder goes
// unless a newer one has taken it meanwhile.

namespace Utility {

class SceneInstance {
  public:
    /// Publishes `self` in `instance`; called when the component wakes.
    template <class T>
    static void Claim(T*& instance, T* self) {
        instance = self;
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
