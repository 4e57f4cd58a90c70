#pragma once
// The identifiers of this build at our ad network, from Settings/AdNetwork.json (and --config).
#include <string>

namespace Core::Platform::AdsBase::Scripts {

class AdNetworkIDRelease {
  public:
    static std::string AD_ID_RELEASE();
    static std::string AD_INTERSTITIAL_ID_RELEASE();
    static std::string AD_REWARD_ID_RELEASE();
    static std::string AD_APPOPEN_ID_RELEASE();
    /// The targeting keyword every ad request carries.
    static std::string REQUEST_KEYWORD();
};

}  // namespace Core::Platform::AdsBase::Scripts
