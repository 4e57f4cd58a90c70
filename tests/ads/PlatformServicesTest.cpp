// The platform services are built by the start-up flow, afresh each time, and can be dropped.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AnalyticsController.h"
#include "ads/PlatformProxy.h"
#include "economy/storage/AdsRemoteConfigData.h"
#include "economy/storage/StorageTest.h"
#include "support/PlatformServices.h"

using Core::Platform::AdsBase::Scripts::AnalyticsController;
using Core::Platform::IPlatformBase::PlatformGoogleProxy;
using Core::Platform::IPlatformBase::PlatformProxy;
using Core::Storage::AdsRemoteConfigData;

namespace {

// Adds nothing to the storage fixture; the name only groups the tests.
class PlatformServicesTest : public StorageTest {};

TEST_F(PlatformServicesTest, TheProxyHoldsTheServicesBuiltWithIt) {
    // The services exist as long as this local object does, so it has to stay in scope for all the
    // checks.
    PlatformServicesForTest services;
    PlatformProxy* proxy = PlatformProxy::getInstance();
    ASSERT_NE(proxy, nullptr);
    // The proxy is published in two places, and both must give the same object.
    EXPECT_EQ(PlatformGoogleProxy::GoogleProxy.load(), proxy);
    EXPECT_EQ(proxy->GetAnalyticsController(), AnalyticsController::getInstace());
    EXPECT_EQ(proxy->GetAdsRemoteConfigData(), AdsRemoteConfigData::getInstace());
    // The equalities above would also hold if both sides were null, so these checks rule that out.
    EXPECT_NE(AnalyticsController::getInstace(), nullptr);
    EXPECT_NE(AdsRemoteConfigData::getInstace(), nullptr);
}

TEST_F(PlatformServicesTest, ARecordBuiltAfreshReadsTheFileOfItsTime) {
    // The file must be written before the services are built, since the record takes its values
    // from it at that point.
    WriteFile("Data_AdsRemoteConfigData.dat",
              R"({"rewardShowPerDayCounter": 3, "rewardDateString": "07/03/25"})");
    {
        PlatformServicesForTest services;
        ASSERT_NE(AdsRemoteConfigData::getInstace(), nullptr);
        EXPECT_EQ(AdsRemoteConfigData::getInstace()->rewardShowPerDayCounter, 3);
    }
    WriteFile("Data_AdsRemoteConfigData.dat",
              R"({"rewardShowPerDayCounter": 1, "rewardDateString": "07/03/25"})");
    // The first set of services ended with its block, so this record is a new one: it shows the 1
    // now in the file, not the 3 read earlier.
    PlatformServicesForTest again;
    EXPECT_EQ(AdsRemoteConfigData::getInstace()->rewardShowPerDayCounter, 1);
}

TEST_F(PlatformServicesTest, WithoutServicesNothingIsPublishedAndEventsAreDropped) {
    { PlatformServicesForTest services; }
    // The services were built and dropped within the block above, so these checks see what their
    // destruction leaves behind.
    EXPECT_EQ(PlatformProxy::getInstance(), nullptr);
    EXPECT_EQ(PlatformGoogleProxy::GoogleProxy.load(), nullptr);
    EXPECT_EQ(AnalyticsController::getInstace(), nullptr);
    EXPECT_EQ(AdsRemoteConfigData::getInstace(), nullptr);
    // Game code may log events at any time, so with no controller the call must return quietly
    // instead of throwing.
    EXPECT_NO_THROW(Core::AdsManager::AdsManager::SetEventLog("btn_home_daily"));
}

}  // namespace
