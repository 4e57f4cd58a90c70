#include "app/StartupFlow.h"

#include <memory>

#include "ads/AdNetworkController.h"
#include "ads/AdNetworkSettings.h"
#include "ads/AdsClickedTodayUtils.h"
#include "ads/AnalyticsController.h"
#include "ads/HouseAdNetwork.h"
#include "ads/PlatformProxy.h"
#include "economy/storage/AdsRemoteConfigData.h"
#include "economy/storage/DataManager.h"
#include "engine/Application.h"
#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "map/Loading.h"
#include "shared/ServiceSettings.h"
#include "utility/Accessibility.h"

using namespace engine;
using Core::AdsManager::AdsClickedTodayUtils;
using Core::Config::ServiceSettings;
using Core::Platform::AdsBase::Scripts::AdNetworkController;
using Core::Platform::AdsBase::Scripts::AdNetworkSettings;
using Core::Platform::AdsBase::Scripts::AnalyticsController;
using Core::Platform::AdsBase::Scripts::HouseAdNetwork;
using Core::Platform::IPlatformBase::PlatformProxy;
using Core::Storage::AdsRemoteConfigData;

PONDLET_REGISTER_COMPONENT(StartupFlow)

std::string StartupFlow::nextScene = "map";

namespace {
std::uint64_t remoteLimitsToken = 0;
bool remoteLimitsSubscribed = false;

// A configuration activated after start-up brings new ad limits and click caps; the policy
// was built from the values in force before.
void ApplyRemoteAdLimits() {
    auto* proxy = PlatformProxy::getInstance();
    auto* analytics = proxy ? proxy->GetAnalyticsController() : nullptr;
    if (auto* policy = AdsRemoteConfigData::getInstace(); policy && analytics)
        policy->ApplyRemoteLimits(
            analytics->GetConfigStringValue(AdsRemoteConfigData::RemoteKey, ""));
    AdsClickedTodayUtils::getInstance()->SyncRemoteConfig();
}
}  // namespace

void StartupFlow::BuildAdNetwork(
    std::shared_ptr<Core::Platform::AdsBase::Scripts::IAdNetworkClient> network) {
    auto* proxy = PlatformProxy::getInstance();
    if (proxy) proxy->SetAdNetworkController(nullptr);
    auto adapter = std::make_unique<AdNetworkController>(std::move(network));
    AdNetworkController* built = adapter.get();
    AdNetworkController::SetInstance(std::move(adapter));
    if (proxy) proxy->SetAdNetworkController(built);
    built->Init();
}

void StartupFlow::BuildPlatformServices(const ServiceSettings& settings) {
    ResetPlatformServices();
    auto owned = std::make_unique<PlatformProxy>();
    PlatformProxy* proxy = owned.get();
    PlatformProxy::SetInstance(std::move(owned));
    AdNetworkSettings network = AdNetworkSettings::Current();
    // Without a window frames run on a fixed step, not the wall clock: the network's answers
    // come in call order too, so the same seed gives the same run.
    network.answerInCallOrder = engine::Application::runMode == engine::RunMode::Headless;
    BuildAdNetwork(std::make_shared<HouseAdNetwork>(network));
    AnalyticsController::SetInstance(AnalyticsController::FromSettings(settings));
    proxy->SetAnalyticsController(AnalyticsController::getInstace());
    // The record reads the remote limits through the proxy's controller.
    AdsRemoteConfigData::SetInstance(AdsRemoteConfigData::Create());
    proxy->SetAdsRemoteConfigData(AdsRemoteConfigData::getInstace());
    remoteLimitsToken =
        AnalyticsController::CallBackFetchComplete.Add([](bool) { ApplyRemoteAdLimits(); });
    remoteLimitsSubscribed = true;
}

void StartupFlow::ResetPlatformServices() {
    // The proxy points at the others: it goes first.
    if (remoteLimitsSubscribed)
        AnalyticsController::CallBackFetchComplete.Remove(remoteLimitsToken);
    remoteLimitsSubscribed = false;
    PlatformProxy::SetInstance(nullptr);
    // Before the records it asks: an ad still on screen reports into a gone adapter, harmlessly.
    AdNetworkController::SetInstance(nullptr);
    AdsRemoteConfigData::SetInstance(nullptr);
    AnalyticsController::SetInstance(nullptr);
    AdsClickedTodayUtils::ResetInstance();
}

void StartupFlow::Awake() {
    BuildPlatformServices(ServiceSettings::Current());
    Loading::sceneToLoad = nextScene;
}

namespace {
const engine::ResetHook kReset{[] {
    StartupFlow::nextScene = "level1";
    StartupFlow::ResetPlatformServices();
}};
}  // namespace

void StartupFlow::Start() {
    if (auto* data = Core::Storage::DataManager::Instance) {
        data->AddAfterLoadDataCallbacks([data] {
            Utility::Accessibility::SetColorBlind(data->Settings.IsColorBlindOn);
            Utility::Accessibility::SetReducedMotion(data->Settings.IsReducedMotionOn);
        });
    }
}
