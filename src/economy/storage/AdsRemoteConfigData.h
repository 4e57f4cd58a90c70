#pragma once
// Minimum intervals and daily caps of advertisements, tunable remotely and kept on disk
// (Data_AdsRemoteConfigData.dat, written at once rather than through the queue). Main thread
// only, like every record: ad-network callbacks reach it through MainThreadManager.
#include <cstdint>
#include <memory>
#include <string>

#include "economy/storage/IAdsRemoteConfigData.h"
#include "economy/storage/RecordFields.h"

namespace Core::Storage {

class AdsRemoteConfigData : public IAdsRemoteConfigData {
  public:
    static constexpr const char* ClassName = "AdsRemoteConfigData";
    /// The remote configuration key of the tunable limits.
    static constexpr const char* RemoteKey = "ads_remote_config_data";

    AdsRemoteConfigData();

    int rewardMaxShowPerDay = 5;
    int rewardDelayShowTime = 300000;  ///< ms between two rewarded ads
    int interstitialMaxShowPerDay = 5;
    int interstitialDelayShowTime = 180000;     ///< ms between two interstitials
    std::int64_t rewardLastTimeView = 0;        ///< Unix ms
    std::int64_t interstitialLastTimeView = 0;  ///< Unix ms
    int rewardShowPerDayCounter = 0;
    int interstitialShowPerCounter = 0;
    std::string rewardDateString;       ///< the day the counters belong to, "dd/MM/yy"
    std::string strRewardLastTimeView;  ///< date-time of the last reward; the zero date by default

    /// The process-wide record, built by the start-up flow; null before. Safe from any thread.
    static AdsRemoteConfigData* getInstace();
    /// Puts `record` in force process-wide (null: none), destroying the one before.
    static void SetInstance(std::unique_ptr<AdsRemoteConfigData> record);
    /// A record from the stored file, the remote limits and today's date.
    static std::unique_ptr<AdsRemoteConfigData> Create();

    /// Reads the remote text from the platform proxy's analytics controller, if there is one.
    void InitRemoteData() override;
    /// The same with the remote text given: an empty text keeps the stored limits; only the
    /// four limits are taken from it.
    void InitRemoteData(const std::string& remoteText);
    /// Takes the four limits from `remoteText` over this record's and saves; the counters and
    /// times stay. Run again when a fetched configuration is activated after start-up.
    void ApplyRemoteLimits(const std::string& remoteText);
    void InitLocalData() override;
    bool CheckValidToShowReward() override;
    void UpdateWhenShowReward() override;
    bool CheckValidToShowInterstitial() override;
    void UpdateWhenShowInterstitial() override;
    std::string GetStrRewardLastTimeView() override { return strRewardLastTimeView; }
    int GetRewardDelayShowTime() override { return rewardDelayShowTime; }
    int GetRewardMaxShowPerDay() override { return rewardMaxShowPerDay; }
    int GetStrRewardShowPerDayCounter() override { return rewardShowPerDayCounter; }
    /// Writes the record now; a failure is logged and the record stays valid in memory.
    void SaveToFile() override;

    void VisitFields(RecordFields& f);
};

}  // namespace Core::Storage
