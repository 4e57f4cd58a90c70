/*
 * Posted actions pass through one process-wide queue, and the component callbacks drain it each
 * frame and again on pause, quit and destroy. Those callbacks act for the manager held in
 * Instance, so a duplicate neither runs actions nor clears the slot.
 */
#include "economy/storage/MainThreadManager.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "utility/PersistentInstance.h"

namespace Core::Storage {

PONDLET_REGISTER_COMPONENT(MainThreadManager)

engine::MainThreadQueue& MainThreadManager::Queue() {
    // Never destroyed: worker threads may still enqueue while the process shuts down.
    static engine::MainThreadQueue* const queue = new engine::MainThreadQueue();
    return *queue;
}

void MainThreadManager::EnQuene(std::function<void()> action) {
    Queue().Post(std::move(action));
}

int MainThreadManager::Drain() {
    return Queue().Drain();
}

void MainThreadManager::Awake() {
    Utility::PersistentInstance::Claim(Instance, this);
}

void MainThreadManager::Update() {
    if (Instance == this) Drain();
}

void MainThreadManager::OnDestroy() {
    // A duplicate is destroyed while the first manager lives on, so it must leave Instance alone.
    if (Instance != this) return;
    // Drained before the release, so queued actions still find Instance set.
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
