#pragma once
// Multicast callback list. Raising an empty list does nothing; a handler may subscribe or
// unsubscribe (itself or others) while the list is being raised: removals take effect at once,
// additions are called from the next raise on.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        EventToken id = ++nextId_;
        slots_.push_back(Slot{id, std::move(handler)});
        return id;
    }

    /// Removes the handler with this token; unknown tokens are ignored.
    void Unsubscribe(EventToken token) {
        for (auto& s : slots_) {
            if (s.id == token) {
                s.id = 0;
                if (depth_ == 0) Compact();
                return;
            }
        }
    }

    void Invoke(Args... args) {
        if (slots_.empty()) return;
        ++depth_;
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i) {
            if (slots_[i].id == 0 || !slots_[i].fn) continue;
            // The handler is moved out for the call: a subscription made inside it may grow the
            // vector, and an unsubscription must not destroy the function that is running.
            // A nested raise of the same event skips the handler that is already running.
            Handler h = std::move(slots_[i].fn);
            EventToken id = slots_[i].id;
            h(args...);
            if (i < slots_.size() && slots_[i].id == id) slots_[i].fn = std::move(h);
        }
        if (--depth_ == 0) Compact();
    }

    void Clear() {
        if (depth_ == 0) {
            slots_.clear();
        } else {
            for (auto& s : slots_)
                s.id = 0;
        }
    }
    bool empty() const {
        for (auto& s : slots_)
            if (s.id != 0) return false;
        return true;
    }
    size_t count() const {
        size_t c = 0;
        for (auto& s : slots_)
            c += s.id != 0;
        return c;
    }

  private:
    struct Slot {
        EventToken id;
        Handler fn;
    };
    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
    }
    std::vector<Slot> slots_;
    EventToken nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
