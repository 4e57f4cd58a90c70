/*
 * Names the weekly boards and settles the address the requests go to. The weekly names are
 * computed together on first use and cached, and the table of tab groups is rebuilt when that
 * cache changes. For addresses, BaseAddress passes the current setting through SecureAddress,
 * which decides the scheme by asking IsLoopbackHost about the host that HostOf cuts out. The url
 * getters build on that result and hand an empty base on as an empty string.
 */
#include "leaderboard/LeaderBoardConfig.h"

#include <cstdio>
#include <optional>

#include "engine/Http.h"
#include "engine/Log.h"
#include "shared/LocalDateTime.h"
#include "shared/ServiceSettings.h"
#include "utility/Utils.h"

namespace Core::Leaderboard::Script::Services {

namespace {

struct WeeklyNames {
    std::string coins, gems, stars, levels, scores;
};

// The getters return references into this cache, so references taken earlier must not be used
// after ResetWeeklyNames.
std::optional<WeeklyNames>& Weekly() {
    static std::optional<WeeklyNames> names;
    return names;
}

// The five names are computed in one go, so they can't come from different weeks unless the clock
// passes Monday during the call.
const WeeklyNames& Names() {
    auto& names = Weekly();
    if (!names) {
        names = WeeklyNames{
            LeaderBoardConfig::GetLeaderBoardNameOfThisWeek(
                "game_quillorbit_android_pondlet_1.1_coins_week"),
            LeaderBoardConfig::GetLeaderBoardNameOfThisWeek(
                "game_quillorbit_android_pondlet_1.1_gems_week"),
            LeaderBoardConfig::GetLeaderBoardNameOfThisWeek(
                "game_quillorbit_android_pondlet_1.1_stars_week"),
            LeaderBoardConfig::GetLeaderBoardNameOfThisWeek(
                "game_quillorbit_android_pondlet_1.1_levels_week"),
            LeaderBoardConfig::GetLeaderBoardNameOfThisWeek(
                "game_quillorbit_android_pondlet_1.1_scores_week"),
        };
    }
    return *names;
}

// Changes ASCII letters only, whatever the locale, which is enough for schemes and for
// "localhost".
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

/// The host of "[user@]host[:port][/path]", brackets of an IPv6 literal kept. What comes before
/// an '@' is a user name, not the host: "127.0.0.1@elsewhere.org" goes to elsewhere.org.
std::string HostOf(std::string rest) {
    // Cut the path off first, so an '@' inside it is not mistaken for the end of a user name.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string::npos) rest.erase(0, at + 1);
    // An IPv6 literal holds colons itself, so it ends at its bracket and not at the first ':':
    // "[::1]:8080" gives "[::1]". Without a closing bracket the text is returned whole and is not
    // recognised as loopback.
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        return close == std::string::npos ? rest : rest.substr(0, close + 1);
    }
    return rest.substr(0, rest.find_first_of(":/?#"));
}

}  // namespace

const std::string& LeaderBoardConfig::LeaderboardWeekCoins() {
    return Names().coins;
}
const std::string& LeaderBoardConfig::LeaderboardWeekGems() {
    return Names().gems;
}
const std::string& LeaderBoardConfig::LeaderboardWeekStars() {
    return Names().stars;
}
const std::string& LeaderBoardConfig::LeaderboardWeekLevels() {
    return Names().levels;
}
const std::string& LeaderBoardConfig::LeaderboardWeekScores() {
    return Names().scores;
}

const std::array<std::array<std::string, 2>, 2>& LeaderBoardConfig::LeaderboardUrlArray() {
    static std::optional<std::array<std::array<std::string, 2>, 2>> groups;
    // Rebuilt when the weekly names were forgotten, so both always agree.
    if (!groups || (*groups)[1][0] != LeaderboardWeekLevels())
        groups = std::array<std::array<std::string, 2>, 2>{
            {{LeaderboardAllLevels, LeaderboardAllScores},
             {LeaderboardWeekLevels(), LeaderboardWeekScores()}}};
    return *groups;
}

std::string LeaderBoardConfig::GetLeaderBoardNameOfThisWeek(const std::string& name) {
    const auto now = Storage::LocalDateTime::Now();
    // A day count rather than three fields, so stepping back to Monday can cross a month or a
    // year.
    const std::chrono::sys_days today{std::chrono::year(now.year) /
                                      std::chrono::month(static_cast<unsigned>(now.month)) /
                                      std::chrono::day(static_cast<unsigned>(now.day))};
    const std::chrono::year_month_day monday{Utility::Utils::GetPreviousMonday(today)};
    char date[16];
    // Zero-padded to a fixed width: day 6 of month 3 prints as "06-03-" and the year. The text is
    // part of the board's name, so another format would address another board.
    std::snprintf(date, sizeof date, "%02u-%02u-%04d", static_cast<unsigned>(monday.day()),
                  static_cast<unsigned>(monday.month()), static_cast<int>(monday.year()));
    return name + "_" + date;
}

bool LeaderBoardConfig::IsLoopbackHost(const std::string& host) {
    const std::string h = Lower(host);
    if (h == "localhost" || h == "[::1]" || h == "::1") return true;
    // 127.x.y.z written out in full, so that "127.0.0.1.example.org" is not taken for it.
    int parts = 0, value = 0, digits = 0;
    for (std::size_t i = 0; i <= h.size(); ++i) {
        if (i == h.size() || h[i] == '.') {
            if (digits == 0 || value > 255 || (parts == 0 && value != 127)) return false;
            ++parts;
            value = digits = 0;
        } else if (h[i] >= '0' && h[i] <= '9' && digits < 3) {
            value = value * 10 + (h[i] - '0');
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 4;
}

std::string LeaderBoardConfig::SecureAddress(const std::string& address) {
    std::string a = address;
    // Trailing slashes go because the url getters append paths that begin with one.
    while (!a.empty() && (a.back() == '/' || a.back() == ' '))
        a.pop_back();
    while (!a.empty() && a.front() == ' ')
        a.erase(a.begin());
    if (a.empty()) return {};
    const auto sep = a.find("://");
    const std::string scheme = sep == std::string::npos ? "" : Lower(a.substr(0, sep));
    const std::string rest = sep == std::string::npos ? a : a.substr(sep + 3);
    const bool loopback = IsLoopbackHost(HostOf(rest));
    if (scheme == "https" || (scheme == "http" && loopback)) return scheme + "://" + rest;
    // A bare "localhost:8080" gets http, while any bare host that is not loopback gets https.
    // Neither logs a warning, since no given scheme was overruled.
    if (scheme.empty()) return (loopback ? "http://" : "https://") + rest;
    if (scheme != "http") {
        engine::Debug::LogWarning("leaderboard: the address speaks neither http nor https; off");
        return {};
    }
    engine::Debug::LogWarning("leaderboard: " + engine::Http::LoggableUrl(a) +
                              " is not loopback: reached over https instead of http");
    return "https://" + rest;
}

std::string LeaderBoardConfig::BaseAddress() {
    // Settled once per setting, so a changed scheme is reported once, not on every request.
    static std::string raw, secured;
    const std::string now = Core::Config::ServiceSettings::Current().leaderboardBaseUrl;
    // The second test tries again while a non-empty setting has no usable address.
    if (now != raw || (secured.empty() && !now.empty())) {
        raw = now;
        secured = SecureAddress(now);
    }
    return secured;
}

std::string LeaderBoardConfig::BaseUrl() {
    const std::string base = BaseAddress();
    // An empty base must stay empty: with the path added, callers could no longer tell that the
    // leaderboard is off.
    return base.empty() ? base : base + "/api/v1/gamesdk";
}

std::string LeaderBoardConfig::UserUrl() {
    const std::string base = BaseUrl();
    return base.empty() ? base : base + "/user";
}

std::string LeaderBoardConfig::LeaderBoardUrl() {
    const std::string base = BaseUrl();
    return base.empty() ? base : base + "/leaderboard";
}

void LeaderBoardConfig::ResetWeeklyNames() {
    // LeaderboardUrlArray needs no reset of its own, as it compares its weekly entry with the new
    // name on its next call.
    Weekly().reset();
}

}  // namespace Core::Leaderboard::Script::Services
