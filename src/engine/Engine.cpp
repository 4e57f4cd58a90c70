/*
 * Runs the frame loop over the registered systems and the global services, and takes it all down
 * again. Frame fixes the order: time, input, posted work, physics, updates, tweens, late updates,
 * drawing, then destruction and scene changes. Shutdown ends the objects before the systems, and
 * Reset builds on it to put global settings back to their defaults.
 */
#include "engine/Engine.h"

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Haptics.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"

namespace engine {

std::vector<std::unique_ptr<EngineSystem>>& Engine::Systems() {
    static std::vector<std::unique_ptr<EngineSystem>> systems;
    return systems;
}

EngineSystem* Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    Systems().push_back(std::move(system));
    // The vector owns the system; the pointer survives later additions, since only the owning
    // pointers move, and ends with Shutdown.
    return Systems().back().get();
}

void Engine::Frame(float unscaledDt) {
    auto& systems = Systems();
    // Comes first, so that everything below works with this frame's deltaTime, which is also what
    // physics gets instead of the unscaled value.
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
    // Destruction waits until drawing and the end-of-frame routines are over, so objects destroyed
    // during the frame still exist for them. A pending scene load follows, once those objects are
    // gone.
    world.FlushDestroys();
    SceneManager::ApplyPendingLoad();
    for (auto& s : systems)
        s->EndFrame();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Frame(Time::fixedDeltaTime);
}

std::vector<std::function<void()>>& Engine::ResetHooks() {
    // Created on first use, so a ResetHook with static lifetime can register before main, whatever
    // order the source files are initialised in.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

ResetHook::ResetHook(std::function<void()> reset) {
    Engine::ResetHooks().push_back(std::move(reset));
}

void Engine::ClearCaches() {
    Resources::ClearCache();
    AudioClip::ClearCache();
    Sprite::ClearCache();
    TextCache::Clear();
}

void Engine::Reset() {
    // Must come first: objects and systems are gone before the caches and settings they may use
    // are cleared.
    Shutdown();
    ClearCaches();
    Sprite::SetRasterScale(1.0f);
    TextCache::SetCapacity(256);
    Font::SetPath({});
    Time::Reset();
    Random::Reset();
    Input::ResetForTests();
    Screen::ResetForTests();
    Physics2D::ResetForTests();
    AudioListener::SetVolume(1.0f);
    AudioListener::SetPause(false);
    SceneManager::Forget();
    Preferences::SetFilePath({});
    AtomicFile::SetBeforeReplaceHook({});
    Haptics::Shutdown();
    Haptics::SetEnabled(true);
    Debug::SetSink({});
    Application::isDev = false;
    Application::quitRequested = false;
    Application::holdFramesWhileWaiting = false;
    Application::SetPaused(false);
    // Registered hooks run last, after the engine's own state is back at its defaults.
    for (auto& reset : ResetHooks())
        reset();
}

void Engine::Shutdown() {
    Tweens::KillAll();
    World::Get().ClearAll();
    Routines::Clear();
    // Runs what other threads have posted so far, while the systems still exist, so it is not left
    // for a later run.
    MainThreadQueue::Global().Drain();
    for (auto& s : Systems())
        s->Shutdown();
    // The systems are destroyed only after each one has had its Shutdown call.
    Systems().clear();
}

}  // namespace engine
