/*
 * Checks that events logged through AdsManager reach the analytics controller held by
 * PlatformProxy, and that a failing controller does not disturb the caller. The fixture builds the
 * platform services, then puts a recording controller into the proxy, and the tests read back what
 * it received.
 */
#include "ads/AdsManager.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/PlatformProxy.h"
#include "economy/storage/StorageTest.h"
#include "support/PlatformServices.h"

using Core::AdsManager::AdsManager;
using Core::Platform::IPlatformBase::IAnalyticsController;
using Core::Platform::IPlatformBase::PlatformProxy;

namespace {

class RecordingAnalytics : public IAnalyticsController {
  public:
    void TrackCustomEvent(const std::string& name) override {
        // Throws before recording, as a service that is down would take nothing in.
        if (fail) throw std::runtime_error("service down");
        events.push_back(name);
    }
    int GetConfigIntValue(const std::string&, int d) override { return d; }
    std::string GetConfigStringValue(const std::string&, const std::string& d) override {
        return d;
    }
    bool CheckFetchComplete() override { return true; }
    void CheckDependenciesAsync(std::function<void(bool)> done) override { done(false); }

    bool fail = false;
    std::vector<std::string> events;
};

class AdsManagerTest : public StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        services.emplace();
        // The proxy is given a plain address, so the controller is a fixture member that lives as
        // long as the test.
        PlatformProxy::getInstance()->SetAnalyticsController(&analytics);
    }
    void TearDown() override {
        StorageTest::TearDown();
        services.reset();
    }
    RecordingAnalytics analytics;
    std::optional<PlatformServicesForTest> services;
};

TEST_F(AdsManagerTest, EventGoesThroughTheProxysController) {
    AdsManager::SetEventLog("btn_home_daily");
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"btn_home_daily"}));
}

TEST_F(AdsManagerTest, FailingServiceNeverReachesTheCaller) {
    analytics.fail = true;
    // The caller is a button press or similar game code, which must carry on when analytics
    // cannot.
    EXPECT_NO_THROW(AdsManager::SetEventLog("btn_home_daily"));
}

TEST_F(AdsManagerTest, ProxyHoldsTheProcessServices) {
    auto* proxy = PlatformProxy::getInstance();
    EXPECT_EQ(Core::Platform::IPlatformBase::PlatformGoogleProxy::GoogleProxy.load(), proxy);
    EXPECT_NE(proxy->GetAdsRemoteConfigData(), nullptr);
}

}  // namespace
