#pragma once
// Feeds the player's events to Input at the start of every frame. While SDL video is running it
// drains SDL's event queue: touches, mouse, keys and text go through the same path as injected
// events; a window close asks the application to quit. Every polled SDL event is also passed to
// `sdlEvents()` so that other systems (the window) can react to resizes and the like.
#include "engine/Engine.h"
#include "engine/Event.h"

union SDL_Event;

namespace engine {

class InputSystem : public EngineSystem {
  public:
    InputSystem();
    ~InputSystem() override;

    /// The engine's input system, added to the engine when missing.
    static InputSystem& Ensure();
    static InputSystem* Instance() { return instance_; }
    static Event<const SDL_Event&>& sdlEvents();

    void PollInput() override;
    void Shutdown() override;

  private:
    void Translate(const SDL_Event& e);
    int FingerFor(long long sdlFinger, bool create);
    void ReleaseFinger(long long sdlFinger);

    static inline InputSystem* instance_ = nullptr;
    struct Finger {
        long long sdl;
        int id;
    };
    std::vector<Finger> fingers_;
};

}  // namespace engine
