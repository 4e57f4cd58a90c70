#pragma once
// The process-wide platform services (proxy, analytics controller, ads policy record) built
// afresh for one test, as the start-up flow builds them, and dropped again after it.
#include "app/StartupFlow.h"
#include "shared/ServiceSettings.h"

class PlatformServicesForTest {
  public:
    /// Every service is off unless `settings` names it. Build after the test's data folder is
    /// set: the ads policy record reads its file.
    explicit PlatformServicesForTest(const Core::Config::ServiceSettings& settings = {}) {
        StartupFlow::BuildPlatformServices(settings);
    }
    ~PlatformServicesForTest() { StartupFlow::ResetPlatformServices(); }
    PlatformServicesForTest(const PlatformServicesForTest&) = delete;
    PlatformServicesForTest& operator=(const PlatformServicesForTest&) = delete;
};
