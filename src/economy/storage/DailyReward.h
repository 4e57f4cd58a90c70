#pragma once
// Progress through the seven-day reward calendar.
#include "economy/storage/RecordFields.h"

namespace Core::Storage {

class DailyReward {
  public:
    static constexpr const char* ClassName = "DailyReward";
    static constexpr int kDaysInRound = 7;

    bool IsFirstWeek = true;
    bool IsClaimToDay = false;
    int ClaimedCounterInRound = 0;     ///< 0..7; a stored value outside keeps the default
    int CurrentDayCounterInRound = 1;  ///< day 1..7 of the running round, likewise

    void ClaimReward();
    /// A new day: today's reward is claimable again and the calendar moves on by one day, whatever
    /// `days` says (the days missed do not count); past day 7 a new round starts at day 1.
    void ResetDataOnNewDay(int days);
    /// Starts a new round at day 1 (no save).
    void ResetRound();

    void VisitFields(RecordFields& f);

  private:
    void Save() const;
};

}  // namespace Core::Storage
