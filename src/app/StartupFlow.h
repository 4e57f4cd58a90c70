#pragma once
// The start-up scene's flow: when it wakes it builds the process-wide platform services from the
// service settings; once the player's records are loaded, the scene the run asked for is loaded
// (a level, or the first level until the map exists).
#include <string>

#include "engine/Component.h"

namespace Core::Config {
class ServiceSettings;
}

class StartupFlow : public engine::Component {
  public:
    /// The scene to open once the records are in; set by the program before start-up.
    static std::string nextScene;

    /// Builds the platform services from `settings`, replacing any built before: the proxy,
    /// published first, the analytics and remote-configuration controller (which starts the
    /// fetch) and the ads policy record (read from its file and the remote limits).
    static void BuildPlatformServices(const Core::Config::ServiceSettings& settings);
    /// Drops the platform services again.
    static void ResetPlatformServices();

    void Awake() override;
    void Start() override;

  private:
    bool requested_ = false;
};
