/*
 * Collects actions from other threads and runs them on the thread that drains. Post and Drain
 * share only the locked deque; Drain swaps it out whole, so actions run unlocked and may post
 * again without deadlock.
 */
#include "engine/MainThreadQueue.h"

#include <exception>

#include "engine/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard<std::mutex> lock(mutex_);
    actions_.push_back(std::move(action));
}

int MainThreadQueue::Drain() {
    {
        // The usual frame has nothing queued: a batch is not even made (making one allocates).
        std::lock_guard<std::mutex> lock(mutex_);
        if (actions_.empty()) return 0;
    }
    // Actions posted since the check above simply join this batch.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(actions_);
    }
    int ran = 0;
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("main-thread action failed: ") + e.what());
        } catch (...) {
            Debug::LogError("main-thread action failed with an unknown error");
        }
        // Actions that threw are counted too: three actions with one failure return 3.
        ++ran;
    }
    return ran;
}

bool MainThreadQueue::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return actions_.empty();
}

MainThreadQueue& MainThreadQueue::Global() {
    // Allocated and deliberately never deleted, so no static destructor can end it while a thread
    // still posts.
    static MainThreadQueue* const queue = new MainThreadQueue();
    return *queue;
}

}  // namespace engine
