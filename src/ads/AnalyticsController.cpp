/*
 * Takes the remote configuration from start to use in a chain of asynchronous steps and forwards
 * named events to the sink. The constructor asks for the dependency check; its answer leads to
 * OnDependencies, a fetch, FetchComplete, an activation and OnActivated, each reached through a
 * step queued for the main thread. A failure on the way ends the chain early and marks the attempt
 * as settled. Value lookups may come at any point of the chain and fall back to the caller's
 * default.
 */
#include "ads/AnalyticsController.h"

#include <charconv>
#include <exception>

#include "engine/Log.h"
#include "shared/LocalDateTime.h"
#include "shared/MainThreadManager.h"
#include "shared/ServiceSettings.h"
#include "utility/ProcessInstance.h"

namespace Core::Platform::AdsBase::Scripts {

using Storage::LocalDateTime;

namespace {
Utility::ProcessInstance<AnalyticsController> instance;
}  // namespace

AnalyticsController* AnalyticsController::getInstace() {
    return instance.get();
}

void AnalyticsController::SetInstance(std::unique_ptr<AnalyticsController> controller) {
    instance.Reset(std::move(controller));
}

std::unique_ptr<AnalyticsController> AnalyticsController::FromSettings(
    const Core::Config::ServiceSettings& settings) {
    RemoteConfigService::Options remote;
    remote.url = settings.remoteConfigUrl;
    AnalyticsSink::Options sink;
    sink.collectorUrl = settings.analyticsCollectorUrl;
    return std::make_unique<AnalyticsController>(
        std::make_shared<RemoteConfigService>(std::move(remote)),
        std::make_shared<AnalyticsSink>(std::move(sink)));
}

AnalyticsController::AnalyticsController(std::shared_ptr<RemoteConfigService> remoteConfigService,
                                         std::shared_ptr<AnalyticsSink> sink)
    : appAnalytics(std::move(sink)), remoteConfig(std::move(remoteConfigService)) {
    // Last in construction, because the request already needs the service and the life token that
    // its answers are checked against.
    InitRemoteConfig();
}

AnalyticsController::~AnalyticsController() = default;

void AnalyticsController::Init() {
    InitRemoteConfig();
}

// The token is tested when the queued step runs, not when it is posted, so a controller destroyed
// in between is never touched. This relies on the controller being destroyed on the main thread
// too; elsewhere it could vanish between the test and the step.
AnalyticsController::Poster AnalyticsController::MainThreadPoster() {
    // Built on the main thread: a worker holding it never touches this controller itself, which
    // may be gone by the time the service answers.
    return [life = std::weak_ptr<bool>(life_),
            self = this](std::function<void(AnalyticsController&)> step) {
        Storage::MainThreadManager::EnQuene([life, self, step = std::move(step)] {
            if (life.lock()) step(*self);
        });
    };
}

void AnalyticsController::InitRemoteConfig() {
    // Cleared before the request, so that a repeated start does not judge lookups or completion by
    // the previous attempt's answer.
    answered_ = false;
    settled_ = false;
    try {
        remoteConfig->CheckAndFixDependenciesAsync(
            [post = MainThreadPoster()](DependencyStatus status) {
                post([status](AnalyticsController& c) { c.OnDependencies(status); });
            });
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("remote configuration initialisation exception: ") +
                                e.what());
        // No answer can be counted on after an exception; anyone polling CheckFetchComplete must
        // not wait for one.
        settled_ = true;
    }
}

void AnalyticsController::OnDependencies(DependencyStatus status) {
    // Stored before answered_: a lookup on another thread that sees the answer flag then also sees
    // this status, not the initial unavailable one.
    dependencyStatus_ = status;
    answered_ = true;
    if (status != DependencyStatus::Available) {
        if (status == DependencyStatus::UnavailableDisabled)
            engine::Debug::Log("Remote configuration is off (no address set).");
        else
            engine::Debug::LogError(
                std::string("Could not resolve all remote configuration dependencies: ") +
                ToString(status));
        // No fetch follows, so the attempt ends here.
        settled_ = true;
        return;
    }
    engine::Debug::Log("Fetching data...");
    remoteConfig->FetchAsync(std::chrono::seconds(0),
                             [post = MainThreadPoster()](FetchTaskStatus fetch) {
                                 post([fetch](AnalyticsController& c) { c.FetchComplete(fetch); });
                             });
    // Our sink records from the first event on; the service is ready from here.
    engine::Debug::Log("Init analytics.");
    engine::Debug::Log("RemoteConfig configured and ready!");
    // Means that the dependencies are available, not that values have arrived; the fetch just
    // started is still to report.
    isServiceInitialized_ = true;
}

void AnalyticsController::FetchComplete(FetchTaskStatus fetch) {
    if (fetch == FetchTaskStatus::Canceled)
        engine::Debug::Log("Fetch canceled.");
    else if (fetch == FetchTaskStatus::Faulted)
        engine::Debug::Log("Fetch encountered an error.");
    else
        engine::Debug::Log("Fetch completed successfully!");
    // The task status above only picks a log line. What happens next depends on the service's own
    // record of its last fetch.
    const ConfigInfo info = remoteConfig->Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            remoteConfig->ActivateAsync([post = MainThreadPoster()](bool) {
                post([](AnalyticsController& c) { c.OnActivated(); });
            });
            // Leaves settled_ false on purpose: fetched values count only once activated, and
            // OnActivated sets the flag. The other cases fall through to the end and settle there.
            return;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                engine::Debug::Log(
                    "Fetch throttled until " +
                    LocalDateTime::FromTimePoint(info.throttledEndTime).ToGeneralString());
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                engine::Debug::Log("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Pending:
            engine::Debug::Log("Latest Fetch call still pending.");
            break;
        case LastFetchStatus::NoFetchYet:
            break;
    }
    settled_ = true;
}

void AnalyticsController::OnActivated() {
    // Set before the listeners run, so one that asks CheckFetchComplete gets true.
    settled_ = true;
    CallBackFetchComplete.Invoke(true);
    engine::Debug::Log(
        "Remote data loaded and ready (last fetch time " +
        LocalDateTime::FromTimePoint(remoteConfig->Info().fetchTime).ToGeneralString() + ").");
}

void AnalyticsController::TrackCustomEvent(const std::string& eventName) {
    try {
        appAnalytics->Record(eventName, nlohmann::json::object());
    } catch (...) {
        // Analytics never fails towards the game.
    }
}

void AnalyticsController::TrackCustomEvent(const std::string& eventName, int parameterValue) {
    try {
        appAnalytics->Record(eventName, nlohmann::json{{"total", parameterValue}});
    } catch (...) {
        // Analytics never fails towards the game.
    }
}

std::string AnalyticsController::GetConfigStringValue(const std::string& name,
                                                      const std::string& defaultValue) {
    // Until the check has answered, the service itself is asked; after a negative answer the
    // default is returned without asking. An empty value counts as missing.
    if (answered_ && dependencyStatus_ != DependencyStatus::Available) return defaultValue;
    try {
        auto value = remoteConfig->GetValue(name);
        return value && !value->empty() ? *value : defaultValue;
    } catch (...) {
        return defaultValue;
    }
}

// Accepts a whole decimal number with spaces around it and a leading plus, which from_chars would
// reject: " +12 " gives 12.
int AnalyticsController::GetConfigIntValue(const std::string& name, int defaultValue) {
    const std::string text = GetConfigStringValue(name, "");
    std::string_view digits = text;
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ')
        digits.remove_suffix(1);
    if (digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty()) return defaultValue;
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both tests are needed: the error code catches text without a number and values too large for
    // int, the end pointer catches leftovers, as in "12a" or "1.5", where parsing stops early.
    if (error != std::errc() || end != digits.data() + digits.size()) return defaultValue;
    return value;
}

// True once the attempt has ended, whether it succeeded or not.
bool AnalyticsController::CheckFetchComplete() {
    return settled_;
}

void AnalyticsController::CheckDependenciesAsync(std::function<void(bool available)> done) {
    try {
        // Unlike the start-up chain, this answer is not posted to the main thread: `done` runs
        // wherever the service calls back, or on the caller's thread after an exception. The
        // closure holds a copy, so the original is still there for the catch.
        remoteConfig->CheckAndFixDependenciesAsync(
            [done](DependencyStatus status) { done(status == DependencyStatus::Available); });
    } catch (...) {
        done(false);
    }
}

}  // namespace Core::Platform::AdsBase::Scripts
