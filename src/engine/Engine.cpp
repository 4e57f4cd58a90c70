#include "engine/Engine.h"

#include "engine/MainThreadQueue.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace engine {

std::vector<std::unique_ptr<EngineSystem>>& Engine::Systems() {
    static std::vector<std::unique_ptr<EngineSystem>> systems;
    return systems;
}

EngineSystem* Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    Systems().push_back(std::move(system));
    return Systems().back().get();
}

void Engine::Frame(float unscaledDt) {
    auto& systems = Systems();
    Time::Advance(unscaledDt);
    for (auto& s : systems)
        s->PollInput();
    MainThreadQueue::Global().Drain();
    for (auto& s : systems)
        s->StepPhysics(Time::deltaTime);
    Routines::Tick(Routines::Phase::AfterPhysics);
    World& world = World::Get();
    world.RunUpdate();
    Tweens::Tick();
    Routines::Tick(Routines::Phase::AfterUpdate);
    world.RunLateUpdate();
    for (auto& s : systems)
        s->Render();
    Routines::Tick(Routines::Phase::EndOfFrame);
    world.FlushDestroys();
    SceneManager::ApplyPendingLoad();
    for (auto& s : systems)
        s->EndFrame();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Frame(Time::fixedDeltaTime);
}

void Engine::Shutdown() {
    Tweens::KillAll();
    World::Get().ClearAll();
    Routines::Clear();
    MainThreadQueue::Global().Drain();
    for (auto& s : Systems())
        s->Shutdown();
    Systems().clear();
}

}  // namespace engine
