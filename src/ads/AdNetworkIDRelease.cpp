/*
 * Reads each value from the current ad network settings at the time of the call and returns a
 * copy. A caller that keeps the copy does not see later changes made by a --config file or Reset.
 */
#include "ads/AdNetworkIDRelease.h"

#include "ads/AdNetworkSettings.h"

namespace Core::Platform::AdsBase::Scripts {

std::string AdNetworkIDRelease::AD_ID_RELEASE() {
    return AdNetworkSettings::Current().appId;
}
std::string AdNetworkIDRelease::AD_INTERSTITIAL_ID_RELEASE() {
    return AdNetworkSettings::Current().interstitialUnitId;
}
std::string AdNetworkIDRelease::AD_REWARD_ID_RELEASE() {
    return AdNetworkSettings::Current().rewardedUnitId;
}
std::string AdNetworkIDRelease::AD_APPOPEN_ID_RELEASE() {
    return AdNetworkSettings::Current().appOpenUnitId;
}
std::string AdNetworkIDRelease::REQUEST_KEYWORD() {
    return AdNetworkSettings::Current().keyword;
}

}  // namespace Core::Platform::AdsBase::Scripts
