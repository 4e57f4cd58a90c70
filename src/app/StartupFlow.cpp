/*
 * Builds and drops the process-wide platform services and opens the next scene once the player's
 * data is in. Awake builds the services from the current settings; Start then queues its work on
 * the data manager, or opens the scene straight away when there is none. The services are created
 * in the order in which they need each other. A reset hook puts the static scene name back and
 * drops the services.
 */
#include "app/StartupFlow.h"

#include <memory>

#include "ads/AnalyticsController.h"
#include "ads/PlatformProxy.h"
#include "economy/storage/AdsRemoteConfigData.h"
#include "economy/storage/DataManager.h"
#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "shared/ServiceSettings.h"
#include "utility/Accessibility.h"

using namespace engine;
using Core::Config::ServiceSettings;
using Core::Platform::AdsBase::Scripts::AnalyticsController;
using Core::Platform::IPlatformBase::PlatformProxy;
using Core::Storage::AdsRemoteConfigData;

PONDLET_REGISTER_COMPONENT(StartupFlow)

std::string StartupFlow::nextScene = "level1";

void StartupFlow::BuildPlatformServices(const ServiceSettings& settings) {
    ResetPlatformServices();
    auto owned = std::make_unique<PlatformProxy>();
    // The plain pointer is taken before the move, because owned is empty afterwards.
    PlatformProxy* proxy = owned.get();
    PlatformProxy::SetInstance(std::move(owned));
    AnalyticsController::SetInstance(AnalyticsController::FromSettings(settings));
    proxy->SetAnalyticsController(AnalyticsController::getInstace());
    // The record reads the remote limits through the proxy's controller.
    AdsRemoteConfigData::SetInstance(AdsRemoteConfigData::Create());
    proxy->SetAdsRemoteConfigData(AdsRemoteConfigData::getInstace());
}

void StartupFlow::ResetPlatformServices() {
    // The proxy points at the others: it goes first.
    PlatformProxy::SetInstance(nullptr);
    AdsRemoteConfigData::SetInstance(nullptr);
    AnalyticsController::SetInstance(nullptr);
}

void StartupFlow::Awake() {
    BuildPlatformServices(ServiceSettings::Current());
}

namespace {
const engine::ResetHook kReset{[] {
    StartupFlow::nextScene = "level1";
    StartupFlow::ResetPlatformServices();
}};
}  // namespace

void StartupFlow::Start() {
    auto open = [this] {
        // However often open is called, the scene is requested once per component.
        if (requested_) return;
        requested_ = true;
        // nextScene is read when this runs, not when Start registers it, so a change made before
        // the load ends still counts.
        SceneManager::LoadScene(nextScene);
    };
    if (auto* data = Core::Storage::DataManager::Instance) {
        data->AddAfterLoadDataCallbacks([data] {
            Utility::Accessibility::SetColorBlind(data->Settings.IsColorBlindOn);
            Utility::Accessibility::SetReducedMotion(data->Settings.IsReducedMotionOn);
        });
        data->AddAfterLoadDataCallbacks(open);
    } else {
        Debug::LogWarning("no data manager in the start-up scene: opening " + nextScene +
                          " at once");
        open();
    }
}
