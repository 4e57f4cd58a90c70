#pragma once
// The requests to the leaderboard service. Every one is a GET on a worker thread whose outcome
// arrives later on the main thread through the callbacks (both optional); none blocks a frame.
//
// The token is read from the stored user record before each request that needs it. Without a
// stored token the request waits for a registration: only one registration is in flight at a
// time, and every request that needs a token waits for that one. An answer is stored as the
// user record only when it is a user record with a token, so a bad answer never replaces a good
// record. A failed transfer, an empty answer, a timeout or an oversized answer all take the
// failure path. Addresses and answers are never logged: they carry the token.
#include <functional>
#include <string>

#include "economy/storage/LeaderBoardUser.h"

namespace Core::Leaderboard::Script::Services {

class LeaderBoardApiCaller {
  public:
    using Action = std::function<void()>;
    using TextAction = std::function<void(const std::string&)>;
    using UserAction = std::function<void(const ::Core::Storage::LeaderBoardUser&)>;

    /// Makes sure a token is stored: at once when one is, else by registering (request 1).
    static void RegisterUser(Action successCallback, Action failCallback = {});
    /// Request 2; the name is capped before it is sent.
    static void UpdateUsername(const std::string& name, Action successCallback = {},
                               Action failCallback = {});
    /// Request 3.
    static void UpdateScore(double score, const std::string& leaderboardName,
                            Action successCallback = {}, Action failCallback = {});
    /// Request 4; `successCallback` gets the raw answer text. Stores nothing.
    static void GetLeaderBoard(const std::string& leaderboardName, TextAction successCallback,
                               Action failCallback = {});
    /// Calls `action` with the stored user once it holds a token, registering first when it
    /// does not; `failCallback` runs when that registration fails.
    static void LoadUserDataFromStorageThenCallAction(UserAction action, Action failCallback = {});
    /// Stores `text` as the user record when it is one with a token; false (nothing stored)
    /// otherwise.
    static bool SaveResponseUserToStorage(const std::string& text);

    /// The stored user record, or its defaults.
    static ::Core::Storage::LeaderBoardUser StoredUser();
    static bool HasToken(const ::Core::Storage::LeaderBoardUser& user) {
        return !user.data.user.token.empty();
    }
    /// `name` cut to LeaderBoardConfig::UsernameMaxLength whole characters; bytes that are not
    /// UTF-8 are dropped.
    static std::string CapUsername(const std::string& name);
    /// `value` percent-encoded for a query (everything but letters, digits and "-._~").
    static std::string Encode(const std::string& value);
    /// `score` as a plain decimal: whole numbers without a fraction.
    static std::string FormatScore(double score);

    /// Registrations sent in this run.
    static int RegistrationsSent();
    static bool IsRegistering();
    /// Forgets the waiting requests and the counters (tests); answers still on their way are
    /// ignored.
    static void Reset();

  private:
    static void Register();
    static void Send(const std::string& url, TextAction onText, Action onFail);
    /// Sends `url` and stores the user record it answers with; `onStored` runs once it is
    /// stored, `onFail` when the request fails or the answer holds no user.
    static void SendSavingUser(const std::string& url, Action onStored, Action onFail);
};

}  // namespace Core::Leaderboard::Script::Services
