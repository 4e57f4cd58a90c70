#pragma once
// Subscribers to "fetched remote configuration activated". Adding, removing and raising are safe
// against each other from any thread; a raise calls the subscribers present when it began.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Core::Platform::AdsBase::Scripts {

class FetchCompleteCallbacks {
  public:
    using Token = std::uint64_t;
    using Callback = std::function<void(bool)>;

    Token Add(Callback callback);
    /// Unknown tokens are ignored.
    void Remove(Token token);
    void Invoke(bool activated);

  private:
    std::mutex mutex_;
    std::vector<std::pair<Token, Callback>> callbacks_;
    Token next_ = 0;
};

}  // namespace Core::Platform::AdsBase::Scripts
