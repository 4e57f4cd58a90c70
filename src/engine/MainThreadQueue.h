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
    /// Main thread only. Runs the actions queued when the drain starts, in order, each outside the
    /// lock. What an action posts runs on the next drain, so an action that posts itself again
    /// runs once a drain instead of holding the drain forever. An action that throws is logged
    /// and skipped. Returns the number of actions run.
    int Drain();
    bool empty() const;

    /// The one queue of the process, drained at the start of every frame (HTTP answers, service
    /// callbacks, deferred saves). Never destroyed: worker threads may still post while the
    /// process shuts down.
    static MainThreadQueue& Global();

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};

}  // namespace engine
