/*
 * Tallies ad taps per kind in memory and answers whether another ad of that kind may be shown. The
 * first getInstance() builds the shared object and fills it; later taps raise the counts, which
 * the two checks compare with the maxima.
 */
#include "ads/AdsClickedTodayUtils.h"

#include "ads/PlatformGoogleProxy.h"

namespace Core::AdsManager {

namespace {
std::unique_ptr<AdsClickedTodayUtils> mAdsClickedTodayUtils;
constexpr int kDefaultMax = 2;
}  // namespace

AdsClickedTodayUtils* AdsClickedTodayUtils::getInstance() {
    if (!mAdsClickedTodayUtils) {
        mAdsClickedTodayUtils = std::make_unique<AdsClickedTodayUtils>();
        // ResetData comes first because it also writes the default maxima and would otherwise wipe
        // out the remote ones.
        mAdsClickedTodayUtils->ResetData();
        mAdsClickedTodayUtils->SyncRemoteConfig();
    }
    return mAdsClickedTodayUtils.get();
}

void AdsClickedTodayUtils::ResetInstance() {
    mAdsClickedTodayUtils.reset();
}

bool AdsClickedTodayUtils::CheckAllowToShowInterstitial() const {
    // With a maximum of 2, counts 0 and 1 pass and 2 is refused; a remote maximum of 0 refuses
    // from the start.
    return interstitialClickedToday < maxInterstitialClickedAllowPerDay;
}

bool AdsClickedTodayUtils::CheckAllowToShowRewarded() const {
    return rewardedClickedToday < maxRewardedClickedAllowPerDay;
}

void AdsClickedTodayUtils::InterstitialClicked() {
    interstitialClickedToday += 1;
}

void AdsClickedTodayUtils::RewardedClicked() {
    rewardedClickedToday += 1;
}

void AdsClickedTodayUtils::ResetData() {
    interstitialClickedToday = 0;
    rewardedClickedToday = 0;
    maxInterstitialClickedAllowPerDay = kDefaultMax;
    maxRewardedClickedAllowPerDay = kDefaultMax;
}

void AdsClickedTodayUtils::SyncRemoteConfig() {
    auto* proxy = Platform::IPlatformBase::PlatformGoogleProxy::GoogleProxy.load();
    auto* analytics = proxy ? proxy->GetAnalyticsController() : nullptr;
    // Without analytics the maxima keep their present values.
    if (!analytics) return;
    maxInterstitialClickedAllowPerDay =
        analytics->GetConfigIntValue(ConfigMaxInterstitialClickedPerDay, kDefaultMax);
    maxRewardedClickedAllowPerDay =
        analytics->GetConfigIntValue(ConfigMaxRewardedClickedPerDay, kDefaultMax);
}

}  // namespace Core::AdsManager
