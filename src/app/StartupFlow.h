#pragma once
// The start-up scene's flow: when it wakes it builds the process-wide platform services from the
// service settings and tells the loading screen which scene to open; once the player's records
// are loaded, the accessibility switches take the stored settings.
#include <memory>
#include <string>

#include "engine/Component.h"

namespace Core::Config {
class ServiceSettings;
}
namespace Core::Platform::AdsBase::Scripts {
class IAdNetworkClient;
}

class StartupFlow : public engine::Component {
  public:
    /// The scene the loading screen opens; set by the program before start-up.
    static std::string nextScene;

    /// Builds the platform services from `settings`, replacing any built before: the proxy,
    /// published first, the analytics and remote-configuration controller (which starts the
    /// fetch) and the ads policy record (read from its file and the remote limits).
    static void BuildPlatformServices(const Core::Config::ServiceSettings& settings);
    /// Replaces the ad adapter with one over `network` and starts it loading (the services are
    /// built with our house network from the ad network settings; tests script their own).
    static void BuildAdNetwork(
        std::shared_ptr<Core::Platform::AdsBase::Scripts::IAdNetworkClient> network);
    /// Drops the platform services again.
    static void ResetPlatformServices();

    void Awake() override;
    void Start() override;
};
