#pragma once
// The game's front door to advertisements and analytics events.
#include <string>

namespace Core::AdsManager {

class AdsManager {
  public:
    /// Sends the analytics event `logName` (no parameters) through the platform proxy, building
    /// the proxy on first use. Never fails towards the caller; safe from any thread.
    static void SetEventLog(const std::string& logName);
};

}  // namespace Core::AdsManager
