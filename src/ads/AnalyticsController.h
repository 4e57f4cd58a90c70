#pragma once
// The game's one adapter to the analytics and remote-configuration service: starts it once,
// fetches and activates the remote configuration, hands out values with the caller's default,
// and records named events.
//
// The service answers on its worker threads; every continuation that changes state here or in
// the game is posted to the main thread through MainThreadManager.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ads/AnalyticsSink.h"
#include "ads/FetchCompleteCallbacks.h"
#include "ads/IAnalyticsController.h"
#include "ads/RemoteConfigService.h"
#include "shared/ServiceSettings.h"

namespace Core::Platform::AdsBase::Scripts {

class AnalyticsController : public IPlatformBase::IAnalyticsController {
  public:
    /// Called with true once a fetched configuration has been activated (on the main thread);
    /// never on failure.
    inline static FetchCompleteCallbacks CallBackFetchComplete;

    /// The process-wide controller, built by the start-up flow; null before. Safe from any
    /// thread.
    static AnalyticsController* getInstace();
    /// Puts `controller` in force process-wide (null: none), destroying the one before.
    static void SetInstance(std::unique_ptr<AnalyticsController> controller);
    /// A controller over the services `settings` name; it starts at once.
    static std::unique_ptr<AnalyticsController> FromSettings(
        const Core::Config::ServiceSettings& settings);

    /// Starts the service (InitRemoteConfig) at once.
    AnalyticsController(std::shared_ptr<RemoteConfigService> remoteConfig,
                        std::shared_ptr<AnalyticsSink> appAnalytics);
    ~AnalyticsController() override;

    void Init();
    /// Asks the service to check its dependencies; the fetch follows when it is available.
    void InitRemoteConfig();

    void TrackCustomEvent(const std::string& eventName) override;
    /// An event with one integer parameter, "total".
    void TrackCustomEvent(const std::string& eventName, int parameterValue);
    int GetConfigIntValue(const std::string& name, int defaultValue) override;
    std::string GetConfigStringValue(const std::string& name,
                                     const std::string& defaultValue) override;
    bool CheckFetchComplete() override;
    void CheckDependenciesAsync(std::function<void(bool available)> done) override;

    DependencyStatus dependencyStatus() const { return dependencyStatus_; }
    bool isServiceInitialized() const { return isServiceInitialized_; }

  private:
    void OnDependencies(DependencyStatus status);
    void FetchComplete(FetchTaskStatus status);
    void OnActivated();
    /// Runs a step on the main thread unless this controller is gone by then.
    using Poster = std::function<void(std::function<void(AnalyticsController&)>)>;
    Poster MainThreadPoster();

    std::atomic<DependencyStatus> dependencyStatus_{DependencyStatus::UnavailableOther};
    std::atomic<bool> answered_{false};  ///< the dependency check has answered
    std::atomic<bool> settled_{false};
    bool isServiceInitialized_ = false;
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
    std::shared_ptr<AnalyticsSink> appAnalytics;
    // Last, so it goes first: its destructor waits for the workers that answer to us.
    std::shared_ptr<RemoteConfigService> remoteConfig;
};

}  // namespace Core::Platform::AdsBase::Scripts
