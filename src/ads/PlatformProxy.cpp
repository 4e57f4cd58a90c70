#include "ads/PlatformProxy.h"

#include "ads/AnalyticsController.h"
#include "economy/storage/AdsRemoteConfigData.h"

namespace Core::Platform::IPlatformBase {

PlatformProxy* PlatformProxy::getInstance() {
    static PlatformProxy* const instance = [] {
        auto* proxy = new PlatformProxy();
        GoogleProxy = proxy;
        proxy->SetAnalyticsController(AdsBase::Scripts::AnalyticsController::getInstace());
        proxy->SetAdsRemoteConfigData(Storage::AdsRemoteConfigData::getInstace());
        return proxy;
    }();
    return instance;
}

}  // namespace Core::Platform::IPlatformBase
