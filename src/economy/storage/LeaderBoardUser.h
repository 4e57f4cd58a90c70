#pragma once
// The leaderboard service's answer about this player, kept between runs; saved directly by the
// leaderboard client. It holds the player's token: never log its content.
#include <string>

#include "economy/storage/RecordFields.h"

namespace Core::Storage {

class LeaderBoardUser {
  public:
    static constexpr const char* ClassName = "LeaderBoardUser";
    /// The file holds the player's token.
    static constexpr bool OwnerOnly = true;

    struct UserInfo {
        std::string extra;
        std::string name;
        double rank = 0;
        double score = 0;
        std::string token;

        void VisitFields(RecordFields& f) {
            f.Field("extra", extra);
            f.Field("name", name);
            f.Field("rank", rank);
            f.Field("score", score);
            f.Field("token", token);
        }
    };
    struct Data {
        UserInfo user;

        void VisitFields(RecordFields& f) { f.Object("user", user); }
    };

    Data data;
    int status = 0;

    void VisitFields(RecordFields& f) {
        f.Object("data", data);
        f.Field("status", status);
    }
};

}  // namespace Core::Storage
