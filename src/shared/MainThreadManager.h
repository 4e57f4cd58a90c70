#pragma once
// The game's door to the engine's main-thread queue, through which other threads (service
// answers, ad callbacks) and deferred saves reach game state: any thread enqueues, the main
// thread drains it once per frame.
//
// The queue exists from the first use until the process ends, so work may be enqueued before the
// component exists. The engine drains it at the start of every frame; the manager, sitting with
// the persistent managers, drains it again during Update and before the game goes to the
// background or ends. Each action runs outside the lock; what an action enqueues runs on the next
// drain; an action that throws is logged and the drain goes on.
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

    /// The first manager stays for the whole run; a later one destroys its own object.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Pending work (saves above all) is done before the game goes to the background or ends.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace Core::Storage
