#include "economy/storage/DailyReward.h"

#include "economy/storage/DataManager.h"

namespace Core::Storage {

void DailyReward::ClaimReward() {
    IsClaimToDay = true;
    ClaimedCounterInRound += 1;
    Save();
}

void DailyReward::ResetDataOnNewDay(int) {
    IsClaimToDay = false;
    // One day on, however many passed: the calendar counts the days played, not the dates. A
    // counter out of its range (a damaged record) starts the round again rather than overflow.
    if (CurrentDayCounterInRound >= 1 && CurrentDayCounterInRound < kDaysInRound)
        CurrentDayCounterInRound += 1;
    else
        ResetRound();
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
    f.Field("ClaimedCounterInRound", ClaimedCounterInRound, {0, kDaysInRound});
    f.Field("CurrentDayCounterInRound", CurrentDayCounterInRound, {1, kDaysInRound});
}

void DailyReward::Save() const {
    DataManager::Save(*this);
}

}  // namespace Core::Storage
