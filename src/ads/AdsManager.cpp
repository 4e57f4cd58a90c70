#include "ads/AdsManager.h"

#include "ads/PlatformProxy.h"
#include "engine/Log.h"

namespace Core::AdsManager {

void AdsManager::SetEventLog(const std::string& logName) {
    try {
        auto* proxy = Platform::IPlatformBase::PlatformProxy::getInstance();
        auto* analytics = proxy ? proxy->GetAnalyticsController() : nullptr;
        if (analytics) analytics->TrackCustomEvent(logName);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("event " + logName + " not recorded: " + e.what());
    }
}

}  // namespace Core::AdsManager
