/*
 * Starts a record with the current local time as its week date and ties its three fields to their
 * JSON keys.
 */
#include "economy/storage/LeaderBoardCommon.h"

#include "shared/LocalDateTime.h"

namespace Core::Storage {

LeaderBoardCommon::LeaderBoardCommon()
    : LastDaySetWeekData(LocalDateTime::Now().ToGeneralString()) {}

void LeaderBoardCommon::VisitFields(RecordFields& f) {
    f.DateField("LastDaySetWeekData", LastDaySetWeekData);
    f.Field("FirstUpDateUsername", FirstUpDateUsername);
    f.Field("RegisterUserInfo", RegisterUserInfo);
}

}  // namespace Core::Storage
