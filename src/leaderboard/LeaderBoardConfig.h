#pragma once
// The leaderboard's fixed names, the service's addresses and the limits of every request.
//
// The base address comes from the service settings (`leaderboardBaseUrl`); an empty one turns the
// leaderboard off. Loopback may speak plain http; any other host is always reached over https
// with its certificate checked, whatever the setting says, because the token travels in the query.
#include <array>
#include <chrono>
#include <cstddef>
#include <string>

namespace Core::Leaderboard::Script::Services {

class LeaderBoardConfig {
  public:
    static constexpr int UsernameMaxLenghtUI = 15;
    /// Longest name stored or sent, in characters (code points).
    static constexpr int UsernameMaxLength = 32;

    static constexpr const char* BaseLeaderBoardName = "game_quillorbit_android_pondlet_1.1";
    static constexpr const char* LeaderboardAllCoins = "game_quillorbit_android_pondlet_1.1_coins";
    static constexpr const char* LeaderboardAllGems = "game_quillorbit_android_pondlet_1.1_gems";
    static constexpr const char* LeaderboardAllLevels =
        "game_quillorbit_android_pondlet_1.1_levels";
    static constexpr const char* LeaderboardAllStars = "game_quillorbit_android_pondlet_1.1_stars";
    static constexpr const char* LeaderboardAllScores =
        "game_quillorbit_android_pondlet_1.1_scores";

    /// The weekly boards: computed once per run, from the week the run first asked in.
    static const std::string& LeaderboardWeekCoins();
    static const std::string& LeaderboardWeekGems();
    static const std::string& LeaderboardWeekStars();
    static const std::string& LeaderboardWeekLevels();
    static const std::string& LeaderboardWeekScores();

    /// Two tab groups (all-time, weekly) of two boards each: levels, scores.
    static const std::array<std::array<std::string, 2>, 2>& LeaderboardUrlArray();
    static constexpr std::array<std::array<const char*, 2>, 2> LeaderboardTitles{
        {{"Levels", "Scores"}, {"Levels", "Scores"}}};
    static constexpr std::array<std::array<const char*, 2>, 2> LeaderboardNameArray{
        {{"btn_leaderboard_all_levels", "btn_leaderboard_all_scores"},
         {"btn_leaderboard_week_levels", "btn_leaderboard_week_scores"}}};

    /// `name` + "_" + the date of this week's Monday, "dd-MM-yyyy", by the game's clock.
    static std::string GetLeaderBoardNameOfThisWeek(const std::string& name);

    /// The service's base address as it will be used; "" when the leaderboard is off.
    static std::string BaseAddress();
    static std::string BaseUrl();
    static std::string UserUrl();
    static std::string LeaderBoardUrl();
    /// `address` with its scheme settled: none given means http on loopback and https elsewhere,
    /// and http to a host other than loopback becomes https. Trailing slashes are dropped.
    static std::string SecureAddress(const std::string& address);
    static bool IsLoopbackHost(const std::string& host);

    /// Bounds of one request: reaching the service, the whole transfer, the answer's size.
    static inline std::chrono::milliseconds connectTimeout{10000};
    static inline std::chrono::milliseconds totalTimeout{30000};
    static inline std::size_t maxAnswerBytes = 1024 * 1024;

    /// Forgets the weekly names, so the next use computes them again (tests).
    static void ResetWeeklyNames();
};

}  // namespace Core::Leaderboard::Script::Services
