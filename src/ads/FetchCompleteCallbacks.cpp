/*
 * Keeps a list of callbacks keyed by token under one mutex; a raise calls a copy of the list in
 * the order of subscription.
 */
#include "ads/FetchCompleteCallbacks.h"

#include <algorithm>

namespace Core::Platform::AdsBase::Scripts {

FetchCompleteCallbacks::Token FetchCompleteCallbacks::Add(Callback callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Incremented before use: the first token is 1, and 0 can stand for no subscription.
    callbacks_.emplace_back(++next_, std::move(callback));
    return next_;
}

void FetchCompleteCallbacks::Remove(Token token) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(callbacks_, [token](const auto& entry) { return entry.first == token; });
}

void FetchCompleteCallbacks::Invoke(bool activated) {
    std::vector<std::pair<Token, Callback>> snapshot;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A callback removed after this copy is still called by this raise.
        snapshot = callbacks_;
    }
    // Called outside the lock, so a callback may add or remove subscribers.
    for (auto& entry : snapshot)
        if (entry.second) entry.second(activated);
}

}  // namespace Core::Platform::AdsBase::Scripts
