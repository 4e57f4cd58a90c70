#pragma once
// Player names are text the player typed: kept as given, never interpreted, only capped.
#include <optional>
#include <string>
#include <string_view>

namespace leaderboard_service {

class PlayerName {
  public:
    /// The longest name kept, in Unicode code points.
    static constexpr std::size_t kMaxCodePoints = 32;
    /// The name of a player who has not chosen one; the game shows the same.
    static constexpr const char* kDefault = "Player";

    /// `raw` cut to its first kMaxCodePoints characters, never inside a character. Empty text
    /// and text that is not valid UTF-8 give nothing: answers are JSON, which must be UTF-8.
    static std::optional<std::string> Cap(std::string_view raw);
};

}  // namespace leaderboard_service
