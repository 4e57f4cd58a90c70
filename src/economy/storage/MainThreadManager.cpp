#include "economy/storage/MainThreadManager.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"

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
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void MainThreadManager::Update() {
    if (Instance == this) Drain();
}

void MainThreadManager::OnDestroy() {
    if (Instance != this) return;
    Drain();
    Instance = nullptr;
}

void MainThreadManager::OnApplicationPause(bool paused) {
    if (paused && Instance == this) Drain();
}

void MainThreadManager::OnApplicationQuit() {
    if (Instance == this) Drain();
}

}  // namespace Core::Storage
