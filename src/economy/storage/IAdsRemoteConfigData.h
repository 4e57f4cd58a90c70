#pragma once
// The ads policy record as the ad adapter and the buttons see it.
#include <string>

namespace Core::Storage {

class IAdsRemoteConfigData {
  public:
    virtual ~IAdsRemoteConfigData() = default;
    /// Takes the stored record, then the remotely tuned limits, and saves.
    virtual void InitRemoteData() = 0;
    /// Starts today's counters afresh when the stored day is not today.
    virtual void InitLocalData() = 0;
    virtual bool CheckValidToShowReward() = 0;
    virtual void UpdateWhenShowReward() = 0;
    virtual bool CheckValidToShowInterstitial() = 0;
    virtual void UpdateWhenShowInterstitial() = 0;
    virtual std::string GetStrRewardLastTimeView() = 0;
    virtual int GetRewardDelayShowTime() = 0;
    virtual int GetRewardMaxShowPerDay() = 0;
    virtual int GetStrRewardShowPerDayCounter() = 0;
    virtual void SaveToFile() = 0;
};

}  // namespace Core::Storage
