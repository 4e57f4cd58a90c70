/*
 * Decides whether an ad may be shown now and records each showing in a file of its own. Create
 * loads the stored record, lays the remote limits over it, then clears the counters if the day has
 * changed; SetInstance makes a record the shared one. After that, callers ask a CheckValid method
 * before an ad and call the matching UpdateWhen method for the showing, which saves at once.
 */
#include "economy/storage/AdsRemoteConfigData.h"

#include "ads/IAnalyticsController.h"
#include "ads/PlatformGoogleProxy.h"
#include "economy/storage/DataStorage.h"
#include "economy/storage/StorageError.h"
#include "engine/Log.h"
#include "shared/Clock.h"
#include "shared/LocalDateTime.h"
#include "utility/ProcessInstance.h"

namespace Core::Storage {

AdsRemoteConfigData::AdsRemoteConfigData()
    : strRewardLastTimeView(LocalDateTime::Zero().ToGeneralString()) {}

namespace {
// Ad callbacks may ask for the record from their own thread.
Utility::ProcessInstance<AdsRemoteConfigData> instance;
}  // namespace

AdsRemoteConfigData* AdsRemoteConfigData::getInstace() {
    return instance.get();
}

// The previous record is destroyed, so a pointer obtained earlier from getInstace must not be used
// after this call.
void AdsRemoteConfigData::SetInstance(std::unique_ptr<AdsRemoteConfigData> record) {
    instance.Reset(std::move(record));
}

// The order matters: InitRemoteData replaces the whole record with the stored one. If
// InitLocalData ran first, it would compare today with an empty date, take it for a new day and
// save zeroed counters over the stored ones.
std::unique_ptr<AdsRemoteConfigData> AdsRemoteConfigData::Create() {
    auto record = std::make_unique<AdsRemoteConfigData>();
    record->InitRemoteData();
    record->InitLocalData();
    return record;
}

void AdsRemoteConfigData::InitRemoteData() {
    std::string text;
    // Loaded once into a local, so the null test and the call use the same pointer. Without a
    // proxy or a controller the text stays empty and the stored limits hold.
    auto* proxy = Platform::IPlatformBase::PlatformGoogleProxy::GoogleProxy.load();
    if (auto* analytics = proxy ? proxy->GetAnalyticsController() : nullptr)
        text = analytics->GetConfigStringValue(RemoteKey, "");
    InitRemoteData(text);
}

void AdsRemoteConfigData::InitRemoteData(const std::string& remoteText) {
    *this = DataStorage::Load<AdsRemoteConfigData>();
    ApplyRemoteLimits(remoteText);
}

void AdsRemoteConfigData::ApplyRemoteLimits(const std::string& remoteText) {
    if (!remoteText.empty()) {
        // Read over this record, so that a limit the text does not name keeps its stored value
        // rather than falling back to the default.
        AdsRemoteConfigData remote = *this;
        // The text is read into the copy, and just the four limits come back from it. Counters or
        // times named in the text therefore have no effect, and a text that Apply rejects changes
        // nothing here.
        if (DataStorage::Apply(remote, remoteText, RemoteKey)) {
            rewardMaxShowPerDay = remote.rewardMaxShowPerDay;
            rewardDelayShowTime = remote.rewardDelayShowTime;
            interstitialMaxShowPerDay = remote.interstitialMaxShowPerDay;
            interstitialDelayShowTime = remote.interstitialDelayShowTime;
        }
    }
    SaveToFile();
}

// Starts the counts afresh when the stored day differs from today, and does nothing on a second
// call the same day. Zeroing the last view times also ends any wait carried over from the day
// before.
void AdsRemoteConfigData::InitLocalData() {
    const std::string today = LocalDateTime::Now().ToDayMonthYearString();
    if (today == rewardDateString) return;
    rewardShowPerDayCounter = 0;
    interstitialShowPerCounter = 0;
    rewardDateString = today;
    rewardLastTimeView = 0;
    interstitialLastTimeView = 0;
    SaveToFile();
}

// Both conditions must hold, and the wait is strict. With the defaults, an ad is refused exactly
// 300000 ms after the last one and allowed at 300001 ms, provided the counter is at most 4. A last
// view time of 0 passes the wait at once.
bool AdsRemoteConfigData::CheckValidToShowReward() {
    return Clock::NowUnixMs() - rewardLastTimeView > rewardDelayShowTime &&
           rewardShowPerDayCounter < rewardMaxShowPerDay;
}

// Stores the moment twice: as Unix milliseconds for the check above, and as text for
// GetStrRewardLastTimeView.
void AdsRemoteConfigData::UpdateWhenShowReward() {
    rewardLastTimeView = Clock::NowUnixMs();
    strRewardLastTimeView = LocalDateTime::Now().ToGeneralString();
    rewardShowPerDayCounter += 1;
    engine::Debug::Log("UpdateWhenShowReward Before Save");
    SaveToFile();
    engine::Debug::Log("UpdateWhenShowReward After Save");
}

bool AdsRemoteConfigData::CheckValidToShowInterstitial() {
    return Clock::NowUnixMs() - interstitialLastTimeView > interstitialDelayShowTime;
}

void AdsRemoteConfigData::UpdateWhenShowInterstitial() {
    interstitialLastTimeView = Clock::NowUnixMs();
    interstitialShowPerCounter += 1;
    engine::Debug::Log("UpdateWhenShowInterstitial Before Save");
    SaveToFile();
    engine::Debug::Log("UpdateWhenShowInterstitial After Save");
}

// A StorageError stops here, so a failed write does not interrupt the ad flow or the start-up that
// called it; the next save tries again with the values in memory.
void AdsRemoteConfigData::SaveToFile() {
    try {
        DataStorage::Save(*this);
    } catch (const StorageError& e) {
        engine::Debug::LogError(std::string("ads policy record not saved: ") + e.what());
    }
}

// The strings are the keys of the stored values, so renaming one loses what was saved under the
// old name.
void AdsRemoteConfigData::VisitFields(RecordFields& f) {
    f.Field("rewardMaxShowPerDay", rewardMaxShowPerDay);
    f.Field("rewardDelayShowTime", rewardDelayShowTime);
    f.Field("interstitialMaxShowPerDay", interstitialMaxShowPerDay);
    f.Field("interstitialDelayShowTime", interstitialDelayShowTime);
    // Times from 1970 to the year 9999: the checks subtract them from now, and a time far
    // outside would overflow there.
    constexpr Range kUnixMs{0, 253402300799999.0};
    f.Field("rewardLastTimeView", rewardLastTimeView, kUnixMs);
    f.Field("interstitialLastTimeView", interstitialLastTimeView, kUnixMs);
    f.Field("rewardShowPerDayCounter", rewardShowPerDayCounter);
    f.Field("interstitialShowPerCounter", interstitialShowPerCounter);
    f.Field("rewardDateString", rewardDateString);
    f.DateField("strRewardLastTimeView", strRewardLastTimeView);
}

}  // namespace Core::Storage
