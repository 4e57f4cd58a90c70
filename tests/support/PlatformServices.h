#pragma once
// The process-wide platform services (proxy, ad adapter, analytics controller, ads policy
// record) built afresh for one test, as the start-up flow builds them, and dropped again after
// it. The ad adapter talks to a scripted network that loads nothing until the test says so.
#include <memory>

#include "app/StartupFlow.h"
#include "shared/ServiceSettings.h"
#include "support/ScriptedAdNetwork.h"

class PlatformServicesForTest {
  public:
    /// Every service is off unless `settings` names it. Build after the test's data folder is
    /// set: the ads policy record reads its file.
    explicit PlatformServicesForTest(const Core::Config::ServiceSettings& settings = {}) {
        StartupFlow::BuildPlatformServices(settings);
        StartupFlow::BuildAdNetwork(network);
    }
    ~PlatformServicesForTest() { StartupFlow::ResetPlatformServices(); }
    PlatformServicesForTest(const PlatformServicesForTest&) = delete;
    PlatformServicesForTest& operator=(const PlatformServicesForTest&) = delete;

    std::shared_ptr<ScriptedAdNetwork> network = std::make_shared<ScriptedAdNetwork>();
};
