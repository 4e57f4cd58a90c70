#include "economy/storage/DailyReward.h"

#include "economy/storage/DataManager.h"

namespace Core::Storage {

void DailyReward::ClaimReward() {
    IsClaimToDay = true;
    ClaimedCounterInRound += 1;
    Save();
}

void DailyReward::ResetDataOnNewDay(int days) {
    IsClaimToDay = false;
    CurrentDayCounterInRound += days;
    if (CurrentDayCounterInRound > kDaysInRound) ResetRound();
    Save();
}

void DailyReward::ResetRound() {
    IsFirstWeek = false;
    ClaimedCounterInRound = 0;
    CurrentDayCounterInRound = 1;
}

void DailyReward::VisitFields(RecordFields& f) {
    f.Field("IsFirstWeek", IsFirstWeek);
    f.Field("IsClaimToDay", IsClaimToDay);
    f.Field("ClaimedCounterInRound", ClaimedCounterInRound);
    f.Field("CurrentDayCounterInRound", CurrentDayCounterInRound);
}

void DailyReward::Save() const {
    DataManager::Save(*this);
}

}  // namespace Core::Storage
