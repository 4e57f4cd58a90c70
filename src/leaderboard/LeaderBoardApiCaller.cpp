/*
 * Runs leaderboard requests on top of one shared State and the stored user record. A request that
 * needs a token enters through LoadUserDataFromStorageThenCallAction, which either runs its action
 * directly or parks it until Register has an answer. The action builds the address from the user
 * it is handed and passes it to Send, directly or through SendSavingUser, which also stores the
 * answer. Callbacks carry the generation they started in, so an answer that arrives after Reset
 * changes nothing. State has no lock and relies on being used from the main thread.
 */
#include "leaderboard/LeaderBoardApiCaller.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/storage/DataStorage.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "leaderboard/LeaderBoardConfig.h"

using Core::Storage::DataStorage;
using Core::Storage::LeaderBoardUser;

namespace Core::Leaderboard::Script::Services {

namespace {

// A request parked until the registration ends. One of the two callbacks then runs, depending on
// the outcome; Reset drops the entry without running either.
struct Waiter {
    LeaderBoardApiCaller::UserAction action;
    LeaderBoardApiCaller::Action fail;
};

struct State {
    // True from Register until its answer is handled; while it is set, new requests only join
    // `waiting`.
    bool registering = false;
    int registrations = 0;
    /// Grows on Reset, so answers of an older generation are dropped.
    unsigned generation = 0;
    std::vector<Waiter> waiting;
};

State& Current() {
    static State state;
    return state;
}

void Call(const LeaderBoardApiCaller::Action& action) {
    if (action) action();
}

/// Reads the text of a JSON field that may be missing or of another type.
template <class T>
void Take(const nlohmann::json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it == object.end()) return;
    // The type is tested before reading because get() throws on a mismatch, and one odd field
    // would then reject the whole record. A mismatched field leaves `out` as it was: an int target
    // ignores 3.0 or "3", while a double target takes both 3 and 3.5.
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else if constexpr (std::is_same_v<T, int>) {
        if (it->is_number_integer()) out = it->template get<int>();
    } else {
        if (it->is_number()) out = it->template get<double>();
    }
}

/// Decodes one UTF-8 character at `i`; its length, or 0 when the bytes are not one.
std::size_t CharLength(const std::string& s, std::size_t i) {
    // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 0x6, so two bytes. A
    // continuation byte such as 0x80 matches no pattern and gives 0.
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80           ? 1
                    : (b >> 5) == 0x6  ? 2
                    : (b >> 4) == 0xE  ? 3
                    : (b >> 3) == 0x1E ? 4
                                       : 0;
    // Also refuses a character cut off by the end of the string, which keeps the loop below within
    // bounds.
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

LeaderBoardUser LeaderBoardApiCaller::StoredUser() {
    return DataStorage::Load<LeaderBoardUser>();
}

bool LeaderBoardApiCaller::SaveResponseUserToStorage(const std::string& text) {
    // Starts from the defaults, not from the stored record, so fields absent from the answer are
    // saved as defaults.
    LeaderBoardUser user;
    try {
        const auto json = nlohmann::json::parse(text);
        // Expected shape: "status" at the top level and the user's fields under "data", then
        // "user". A missing level throws into the handler below, which also catches text that is
        // not JSON.
        const auto data = json.is_object() ? json.find("data") : json.end();
        if (data == json.end() || !data->is_object()) throw std::runtime_error("no data");
        const auto u = data->find("user");
        if (u == data->end() || !u->is_object()) throw std::runtime_error("no user");
        Take(*u, "extra", user.data.user.extra);
        Take(*u, "name", user.data.user.name);
        Take(*u, "rank", user.data.user.rank);
        Take(*u, "score", user.data.user.score);
        Take(*u, "token", user.data.user.token);
        Take(json, "status", user.status);
    } catch (const std::exception&) {
        engine::Debug::LogWarning(
            "leaderboard: the answer is not a user record; kept the stored one");
        return false;
    }
    if (!HasToken(user)) {
        engine::Debug::LogWarning("leaderboard: the answer carries no token; kept the stored one");
        return false;
    }
    // A failed save counts as a failed request, so callers see success only once the record has
    // been written.
    try {
        DataStorage::Save(user);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("leaderboard: the user record was not saved: ") +
                                e.what());
        return false;
    }
    return true;
}

void LeaderBoardApiCaller::LoadUserDataFromStorageThenCallAction(UserAction action,
                                                                 Action failCallback) {
    LeaderBoardUser stored = StoredUser();
    if (HasToken(stored)) {
        // With a token at hand the action runs before this function returns; otherwise it runs
        // later. Callers must cope with both orders.
        if (action) action(stored);
        return;
    }
    // Queued before Register is called, so the waiter is already in the list when the answer is
    // handled.
    Current().waiting.push_back({std::move(action), std::move(failCallback)});
    if (!Current().registering) Register();
}

void LeaderBoardApiCaller::Register() {
    State& state = Current();
    state.registering = true;
    // Counted before sending, so an attempt with an empty address counts too.
    ++state.registrations;
    const unsigned generation = state.generation;
    // Has to run on success and on failure alike: if `registering` stayed set, later requests
    // would queue without a new registration starting.
    auto finish = [generation](bool stored) {
        State& s = Current();
        if (s.generation != generation) return;
        s.registering = false;
        // The flag is cleared and the list emptied before any callback runs. A callback may
        // therefore make a new request, and even start another registration, without disturbing
        // the loop below.
        std::vector<Waiter> waiting = std::move(s.waiting);
        s.waiting.clear();
        const LeaderBoardUser user = stored ? StoredUser() : LeaderBoardUser{};
        for (auto& w : waiting) {
            if (stored && HasToken(user)) {
                if (w.action) w.action(user);
            } else {
                Call(w.fail);
            }
        }
    };
    Send(
        LeaderBoardConfig::UserUrl(),
        [finish](const std::string& text) { finish(SaveResponseUserToStorage(text)); },
        [finish] { finish(false); });
}

void LeaderBoardApiCaller::RegisterUser(Action successCallback, Action failCallback) {
    LoadUserDataFromStorageThenCallAction(
        [success = std::move(successCallback)](const LeaderBoardUser&) { Call(success); },
        std::move(failCallback));
}

void LeaderBoardApiCaller::UpdateUsername(const std::string& name, Action successCallback,
                                          Action failCallback) {
    // Capped into a copy of its own, because the lambda may run long after the caller's `name` is
    // gone.
    const std::string capped = CapUsername(name);
    LoadUserDataFromStorageThenCallAction(
        [capped, success = std::move(successCallback),
         fail = failCallback](const LeaderBoardUser& user) {
            SendSavingUser(LeaderBoardConfig::UserUrl() + "/edit?token=" +
                               Encode(user.data.user.token) + "&name=" + Encode(capped),
                           success, fail);
        },
        failCallback);
}

void LeaderBoardApiCaller::UpdateScore(double score, const std::string& leaderboardName,
                                       Action successCallback, Action failCallback) {
    LoadUserDataFromStorageThenCallAction(
        [score, leaderboardName, success = std::move(successCallback),
         fail = failCallback](const LeaderBoardUser& user) {
            SendSavingUser(LeaderBoardConfig::UserUrl() +
                               "/score?token=" + Encode(user.data.user.token) +
                               "&score=" + Encode(FormatScore(score)) +
                               "&leaderboard=" + Encode(leaderboardName),
                           success, fail);
        },
        failCallback);
}

void LeaderBoardApiCaller::GetLeaderBoard(const std::string& leaderboardName,
                                          TextAction successCallback, Action failCallback) {
    LoadUserDataFromStorageThenCallAction(
        [leaderboardName, success = std::move(successCallback),
         fail = failCallback](const LeaderBoardUser& user) {
            Send(LeaderBoardConfig::LeaderBoardUrl() + "?token=" + Encode(user.data.user.token) +
                     "&leaderboard=" + Encode(leaderboardName),
                 success, fail);
        },
        failCallback);
}

void LeaderBoardApiCaller::SendSavingUser(const std::string& url, Action onStored, Action onFail) {
    Send(
        url,
        [onStored, onFail](const std::string& text) {
            Call(SaveResponseUserToStorage(text) ? onStored : onFail);
        },
        onFail);
}

void LeaderBoardApiCaller::Send(const std::string& url, TextAction onText, Action onFail) {
    // Remembered at sending time; a Reset before the answer makes the numbers differ, and then
    // neither callback runs.
    const unsigned generation = Current().generation;
    if (url.empty()) {
        // Off: the failure still arrives later, like any other answer.
        engine::MainThreadQueue::Global().Post([generation, onFail] {
            if (Current().generation == generation) Call(onFail);
        });
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    request.connectTimeoutMs = static_cast<long>(LeaderBoardConfig::connectTimeout.count());
    request.timeoutMs = static_cast<long>(LeaderBoardConfig::totalTimeout.count());
    request.maxBytes = LeaderBoardConfig::maxAnswerBytes;
    engine::Http::Send(
        std::move(request), [generation, onText = std::move(onText),
                             onFail = std::move(onFail)](const engine::HttpResponse& response) {
            if (Current().generation != generation) return;
            // A successful status with no body is still a failure, since callers expect text to
            // parse.
            if (response.ok() && !response.body.empty()) {
                if (onText) onText(response.body);
                return;
            }
            engine::Debug::LogWarning(
                response.ok() ? "leaderboard: an empty answer"
                              : "leaderboard: request failed (" +
                                    (response.status ? "status " + std::to_string(response.status)
                                                     : response.error) +
                                    ")");
            Call(onFail);
        });
}

std::string LeaderBoardApiCaller::CapUsername(const std::string& name) {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < name.size() && count < LeaderBoardConfig::UsernameMaxLength;) {
        const std::size_t n = CharLength(name, i);
        // Skips a single byte so that a valid character right after a bad one survives: the bytes
        // E2 41 give "A". Dropped bytes do not count towards the limit, and a multi-byte character
        // counts once.
        if (n == 0) {
            ++i;
            continue;
        }
        out.append(name, i, n);
        i += n;
        ++count;
    }
    return out;
}

std::string LeaderBoardApiCaller::Encode(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Room for the worst case, in which every byte becomes three characters.
    out.reserve(value.size() * 3);
    // Unsigned matters: a byte above 127 held as a negative char would index outside kHex. 0xC3
    // becomes "%C3" and a space "%20".
    for (unsigned char c : value) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string LeaderBoardApiCaller::FormatScore(double score) {
    // Infinity and NaN have no plain decimal form, so they are sent as zero.
    if (!std::isfinite(score)) return "0";
    char text[64];
    // 1500.0 gives "1500" and 2.5 gives "2.500000"; neither format uses an exponent.
    if (score == std::floor(score) && std::fabs(score) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", score);
    else
        std::snprintf(text, sizeof text, "%.6f", score);
    return text;
}

int LeaderBoardApiCaller::RegistrationsSent() {
    return Current().registrations;
}

bool LeaderBoardApiCaller::IsRegistering() {
    return Current().registering;
}

void LeaderBoardApiCaller::Reset() {
    State& state = Current();
    // Raised rather than zeroed like the counter below, so that callbacks still on their way
    // cannot match the new generation.
    ++state.generation;
    state.registering = false;
    state.registrations = 0;
    state.waiting.clear();
}

}  // namespace Core::Leaderboard::Script::Services
