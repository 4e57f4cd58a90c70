#pragma once
// Player tokens: issued from the operating system's random source, kept only as their SHA-256,
// and compared without an early exit so that timing tells nothing about a stored hash.
#include <string>
#include <string_view>

namespace leaderboard_service {

class Tokens {
  public:
    /// Length of an issued token: 32 random bytes written as lowercase hex.
    static constexpr std::size_t kLength = 64;

    /// A new token. Throws std::runtime_error when the random source fails.
    static std::string Issue();

    /// True for text shaped like an issued token; anything else is never looked up.
    static bool WellFormed(std::string_view token);

    /// The stored form of a token: its SHA-256 as 64 lowercase hex digits.
    static std::string Hash(std::string_view token);

    /// Constant-time equality of two stored hashes (false when the lengths differ).
    static bool SameHash(std::string_view a, std::string_view b);
};

}  // namespace leaderboard_service
