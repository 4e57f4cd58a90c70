#pragma once
// The frame loop. One frame, in order: poll input, drain the main-thread queue, step physics
// (when the simulation steps per frame, with scaled time), deliver contacts, resume routines
// waiting for the physics step (if one ran), Update, tweens, routines, LateUpdate, render,
// end-of-frame routines, destroys, scene loads.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// A piece of the engine that takes part in every frame (input, physics, rendering, audio).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}
    /// Steps the simulation by `dt` scaled seconds and delivers its contacts.
    virtual void StepPhysics(float /*dt*/) {}
    virtual void Render() {}
    /// After destroys and scene loads: the frame is complete.
    virtual void EndFrame() {}
    virtual void Shutdown() {}
};

class Engine {
  public:
    /// Adds a system; systems run in the order added. The engine owns it.
    static EngineSystem* AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    static T* GetSystem() {
        for (auto& s : Systems())
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// Runs one frame lasting `unscaledDt` real seconds.
    static void Frame(float unscaledDt);
    /// Runs `frames` frames of the fixed frame time (headless runs and tests).
    static void RunFrames(int frames);
    /// Destroys every object, routine and tween, then every system.
    static void Shutdown();
    /// Puts the process back as it was at start-up, so that one run (or one test) cannot change
    /// the next: shuts down and removes every system, empties every cache (assets, sprites,
    /// sounds, texts), and restores time, randomness, input, screen, physics settings, scene
    /// state and every value registered with a ResetHook. Paths and the run mode stay.
    static void Reset();
    /// Forgets every loaded asset (JSON, sprites, sounds, laid-out texts), so that the next use
    /// reads the files again: after the asset folder or its files changed.
    static void ClearCaches();

  private:
    friend class ResetHook;
    static std::vector<std::function<void()>>& ResetHooks();
    static std::vector<std::unique_ptr<EngineSystem>>& Systems();
};

/// Process-wide state outside the engine (a static value, a registry) registers how it goes back
/// to its start-up value; Engine::Reset runs every hook. Declare one at namespace scope:
/// `const engine::ResetHook reset{[] { Score = 0; }};`
class ResetHook {
  public:
    explicit ResetHook(std::function<void()> reset);
};

}  // namespace engine
