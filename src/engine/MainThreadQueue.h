#pragma once
// A lock-protected queue of actions that any thread may post to and the main thread drains.
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
  public:
    /// Safe from any thread.
    void Post(std::function<void()> action);
    /// Main thread only. Runs every queued action in order, each outside the lock; an action may
    /// post another, which runs in the same drain. An action that throws is logged and skipped.
    /// Returns the number of actions run.
    int Drain();
    bool empty() const;

    /// The engine's own queue, drained at the start of every frame (HTTP answers and the like).
    static MainThreadQueue& Global();

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};

}  // namespace engine
