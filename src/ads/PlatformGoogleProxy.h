#pragma once
// Holder of the platform services the game reaches: the ad adapter, the analytics and
// remote-configuration controller and the ads policy record. The pointers are not owned: the
// start-up flow builds the services and keeps them for the whole process.
#include <atomic>

#include "ads/IAdNetworkController.h"
#include "ads/IAnalyticsController.h"
#include "economy/storage/IAdsRemoteConfigData.h"

namespace Core::Platform::IPlatformBase {

class PlatformGoogleProxy {
  public:
    /// The proxy once it has been built; read from any thread.
    inline static std::atomic<PlatformGoogleProxy*> GoogleProxy{nullptr};

    virtual ~PlatformGoogleProxy() = default;

    void Init() {}

    IAdNetworkController* GetAdNetworkController() const { return _iAdNetworkController; }
    void SetAdNetworkController(IAdNetworkController* controller) {
        _iAdNetworkController = controller;
    }
    IAnalyticsController* GetAnalyticsController() const { return _analyticsController; }
    void SetAnalyticsController(IAnalyticsController* controller) {
        _analyticsController = controller;
    }
    Storage::IAdsRemoteConfigData* GetAdsRemoteConfigData() const { return _adsRemoteConfigData; }
    void SetAdsRemoteConfigData(Storage::IAdsRemoteConfigData* record) {
        _adsRemoteConfigData = record;
    }

  protected:
    std::atomic<IAdNetworkController*> _iAdNetworkController{nullptr};
    std::atomic<IAnalyticsController*> _analyticsController{nullptr};
    std::atomic<Storage::IAdsRemoteConfigData*> _adsRemoteConfigData{nullptr};
};

}  // namespace Core::Platform::IPlatformBase
