#pragma once
// The slot of a process-wide service that the start-up flow (or a test) builds, rather than
// the first caller: it can be replaced and dropped, and it is read from any thread.
#include <atomic>
#include <memory>

namespace Utility {

template <class T>
class ProcessInstance {
  public:
    /// The service in force, or null; safe from any thread.
    T* get() const { return current_.load(); }
    /// Puts `service` in force (null: none) and destroys the one before, once it is no longer
    /// handed out. Main thread, while no other thread uses the service.
    void Reset(std::unique_ptr<T> service = nullptr) {
        current_ = service.get();
        owned_ = std::move(service);
    }

  private:
    std::atomic<T*> current_{nullptr};
    std::unique_ptr<T> owned_;
};

}  // namespace Utility
