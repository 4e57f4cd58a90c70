#pragma once
// The leaderboard manager's bookkeeping; saved directly by its owner, not through the queue.
#include <string>

#include "economy/storage/RecordFields.h"

namespace Core::Storage {

class LeaderBoardCommon {
  public:
    static constexpr const char* ClassName = "LeaderBoardCommon";

    LeaderBoardCommon();

    std::string LastDaySetWeekData;  ///< date-time; the moment of construction by default
    bool FirstUpDateUsername = false;
    bool RegisterUserInfo = false;

    void VisitFields(RecordFields& f);
};

}  // namespace Core::Storage
