// The services file: the input is read as the shipped Settings/Services.json, as a --config file
// over it (with its "adNetwork" section) and as Settings/AdNetwork.json. The asset file never
// stops the game (it is logged and leaves every service off); the --config file is refused with
// an error naming the file and the field, changing nothing. What was read then builds the ad
// network, which answers one load. No address read here is ever called.
#include <memory>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "ads/AdKind.h"
#include "ads/AdNetworkSettings.h"
#include "ads/HouseAdNetwork.h"
#include "economy/storage/GameRemoteConfig.h"
#include "shared/ServiceSettings.h"

using Core::Config::ServiceSettings;
using Core::Platform::AdsBase::Scripts::AdKind;
using Core::Platform::AdsBase::Scripts::AdNetworkSettings;
using Core::Platform::AdsBase::Scripts::HouseAdNetwork;

namespace {

bool Same(const ServiceSettings& a, const ServiceSettings& b) {
    return a.connectivityCheckUrl == b.connectivityCheckUrl &&
           a.remoteConfigUrl == b.remoteConfigUrl &&
           a.analyticsCollectorUrl == b.analyticsCollectorUrl && a.storePageUrl == b.storePageUrl &&
           a.privacyPageUrl == b.privacyPageUrl && a.leaderboardBaseUrl == b.leaderboardBaseUrl;
}

void LoadOneAd(AdNetworkSettings settings) {
    settings.answerInCallOrder = true;
    auto network = std::make_shared<HouseAdNetwork>(settings);
    network->Load(AdKind::Interstitial, settings.interstitialUnitId, settings.keyword,
                  [](auto, const std::string&) {});
}

}  // namespace

PONDLET_FUZZ_TARGET(services) {
    AdNetworkSettings::Reset();
    fuzz::AtEnd([] { AdNetworkSettings::Reset(); });
    // As the shipped file: never an error, at worst every service off.
    fuzz::WriteAsset("Settings/Services.json", input);
    ServiceSettings::Reset();
    (void)ServiceSettings::Current();
    (void)Core::Storage::GameRemoteConfig{};  // reads the store page

    // As a --config file over the shipped one.
    fuzz::WriteAsset("Settings/Services.json", "{}");
    ServiceSettings::Reset();
    const ServiceSettings before = ServiceSettings::Current();
    const auto config = fuzz::WriteScratch("config.json", input);
    try {
        ServiceSettings::SetConfigFile(config);
    } catch (const engine::AssetError& e) {
        fuzz::RequireNamesFile(e, config.string());
        fuzz::Require(Same(ServiceSettings::Current(), before),
                      std::string("a refused --config file changed the settings: ") + e.what());
    }
    const AdNetworkSettings networkBefore = AdNetworkSettings::Current();
    try {
        AdNetworkSettings::SetConfigFile(config);
    } catch (const engine::AssetError& e) {
        fuzz::RequireNamesFile(e, config.string());
        const AdNetworkSettings now = AdNetworkSettings::Current();
        fuzz::Require(now.appId == networkBefore.appId &&
                          now.latencyMs == networkBefore.latencyMs &&
                          now.seed == networkBefore.seed && now.fill == networkBefore.fill,
                      std::string("a refused adNetwork section changed the settings: ") + e.what());
    }
    LoadOneAd(AdNetworkSettings::Current());

    // As the ad network's own asset file.
    fuzz::WriteAsset("Settings/AdNetwork.json", input);
    AdNetworkSettings::Reset();
    LoadOneAd(AdNetworkSettings::Current());
}
