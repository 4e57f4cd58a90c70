#pragma once
// A storage backend could not do what was asked (database or connection fault). The service
// answers it as unavailable; it is never the player's fault.
#include <stdexcept>
#include <string>

namespace leaderboard_service {

class StoreError : public std::runtime_error {
  public:
    explicit StoreError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace leaderboard_service
