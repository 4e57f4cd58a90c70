#pragma once
// The queue through which other threads (service answers, ad callbacks) and deferred saves reach
// game state: any thread enqueues, the main thread drains it once per frame.
//
// The queue exists from the first use of the class until the process ends, so work may be
// enqueued before the component exists; a MainThreadManager must sit with the persistent
// managers for it to be drained. Each action runs outside the lock, so an action may enqueue
// another, which runs in the same drain; an action that throws is logged and the drain goes on.
#include <functional>

#include "engine/Component.h"
#include "engine/MainThreadQueue.h"

namespace Core::Storage {

class MainThreadManager : public engine::Component {
  public:
    /// The live manager; null until one has woken. Main thread only.
    static inline MainThreadManager* Instance = nullptr;

    /// Safe from any thread.
    static void EnQuene(std::function<void()> action);
    /// Runs everything queued now (main thread only); returns the number of actions run.
    static int Drain();
    static engine::MainThreadQueue& Queue();

    /// The first manager stays for the whole run; a later one destroys its own object.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Pending work (saves above all) is done before the game goes to the background or ends.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace Core::Storage
