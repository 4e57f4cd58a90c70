/*
 * Forwards posted actions to the engine's global queue and drains that queue at several points of
 * the component's life. Posting and draining are static and need no live instance, but the
 * lifecycle methods drain only for the instance that holds the claim.
 */
#include "shared/MainThreadManager.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "utility/PersistentInstance.h"

namespace Core::Storage {

PONDLET_REGISTER_COMPONENT(MainThreadManager)

void MainThreadManager::EnQuene(std::function<void()> action) {
    engine::MainThreadQueue::Global().Post(std::move(action));
}

int MainThreadManager::Drain() {
    return engine::MainThreadQueue::Global().Drain();
}

void MainThreadManager::Awake() {
    Utility::PersistentInstance::Claim(Instance, this);
}

void MainThreadManager::Update() {
    if (Instance == this) Drain();
}

void MainThreadManager::OnDestroy() {
    // A duplicate leaves here, so its destruction neither drains the queue nor clears the live
    // manager's claim.
    if (Instance != this) return;
    Drain();
    Utility::PersistentInstance::Release(Instance, this);
}

void MainThreadManager::OnApplicationPause(bool paused) {
    if (paused && Instance == this) Drain();
}

void MainThreadManager::OnApplicationQuit() {
    if (Instance == this) Drain();
}

}  // namespace Core::Storage
