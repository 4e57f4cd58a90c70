#pragma once
// What the game asks of the analytics and remote-configuration service.
#include <functional>
#include <string>

namespace Core::Platform::IPlatformBase {

class IAnalyticsController {
  public:
    virtual ~IAnalyticsController() = default;
    /// Records an event that has a name only. Never fails towards the caller; any thread.
    virtual void TrackCustomEvent(const std::string& nameEvent) = 0;
    /// The value of `name` as a decimal integer; `defaultValue` when it is missing, empty or not
    /// a number.
    virtual int GetConfigIntValue(const std::string& name, int defaultValue) = 0;
    /// The value of `name`; `defaultValue` when it is missing or empty.
    virtual std::string GetConfigStringValue(const std::string& name,
                                             const std::string& defaultValue) = 0;
    /// True once this run's fetch has come to an end: its values are active, it failed, or the
    /// service turned out to be unavailable.
    virtual bool CheckFetchComplete() = 0;
    /// Asks the service whether it can work; `done` runs once, on whatever thread the service
    /// answers on, so it must not touch game state itself.
    virtual void CheckDependenciesAsync(std::function<void(bool available)> done) = 0;
};

}  // namespace Core::Platform::IPlatformBase
