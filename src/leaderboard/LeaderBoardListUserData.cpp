/*
 * Turns the text of a leaderboard answer into plain structs. The outer shape is checked first, and
 * text that fails there gives no answer; below it a field is copied only when it has the expected
 * type, so a partly broken answer still yields its readable parts.
 */
#include "leaderboard/LeaderBoardListUserData.h"

#include <nlohmann/json.hpp>

namespace Core::Leaderboard::Script::Storage {

namespace {

using Json = nlohmann::json;

void ReadText(const Json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}
void ReadNumber(const Json& j, const char* key, double& out) {
    if (auto it = j.find(key); it != j.end() && it->is_number()) out = it->get<double>();
}

LeaderBoardListUserData::User ReadUser(const Json& j) {
    LeaderBoardListUserData::User u;
    if (!j.is_object()) return u;
    ReadText(j, "extra", u.extra);
    ReadText(j, "name", u.name);
    ReadNumber(j, "rank", u.rank);
    ReadNumber(j, "score", u.score);
    ReadText(j, "token", u.token);
    return u;
}

// Entries without a `user` are skipped, so a row's index need not match its place in the answer.
std::vector<LeaderBoardListUserData::ResponseUserData> ReadRows(const Json& data, const char* key) {
    std::vector<LeaderBoardListUserData::ResponseUserData> rows;
    auto it = data.find(key);
    if (it == data.end() || !it->is_array()) return rows;
    rows.reserve(it->size());
    for (const Json& row : *it)
        if (row.is_object() && row.contains("user")) rows.push_back({ReadUser(row["user"])});
    return rows;
}

}  // namespace

std::optional<LeaderBoardListUserData> LeaderBoardListUserData::Parse(const std::string& text) {
    // With exceptions off, malformed text comes back as a discarded value instead of a throw.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto data = json.find("data");
    if (data == json.end() || !data->is_object()) return std::nullopt;
    LeaderBoardListUserData out;
    out.data.leaderboard = ReadRows(*data, "leaderboard");
    out.data.leaderboardAroundMe = ReadRows(*data, "leaderboardAroundMe");
    // Without this field the user keeps rank 0 and score 0, and it is the zero score that makes
    // the row show "-".
    if (auto u = data->find("user"); u != data->end()) out.data.user = ReadUser(*u);
    if (auto s = json.find("status"); s != json.end() && s->is_number_integer())
        out.status = s->get<int>();
    return out;
}

}  // namespace Core::Leaderboard::Script::Storage
