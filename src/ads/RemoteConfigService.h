#pragma once
// Our remote-configuration service: a JSON object of string values fetched over HTTP from the
// configured address, activated on request, and kept in the data folder so that the next start
// begins with the values last activated.
//
// Every answer (dependency check, fetch, activation) is delivered on a worker thread of the
// service, as a hosted service would; callers route what touches game state to the main thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Http.h"

namespace Core::Platform::AdsBase::Scripts {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableOther };
const char* ToString(DependencyStatus status);

enum class FetchTaskStatus { Completed, Faulted, Canceled };
enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    std::chrono::system_clock::time_point fetchTime{};
    std::chrono::system_clock::time_point throttledEndTime{};
};

class RemoteConfigService {
  public:
    /// Performs one HTTP request, blocking (it runs on the service's worker thread).
    using Transport = std::function<engine::HttpResponse(const engine::HttpRequest&)>;

    struct Options {
        std::string url;                                 ///< empty: the service is off
        Transport transport;                             ///< empty: engine::Http::SendBlocking
        std::string keptFileName = "RemoteConfig.json";  ///< in the data folder
        long timeoutMs = 10000;
        /// How long the service refuses new fetches after the server answered 429.
        std::chrono::seconds throttle{60};
    };

    explicit RemoteConfigService(Options options);
    /// Waits for the worker threads; work not yet begun ends as canceled.
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    /// Available unless the address is empty (disabled) or the data folder is unusable.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    /// Fetches unless a successful fetch is younger than `cacheExpiration`.
    void FetchAsync(std::chrono::seconds cacheExpiration,
                    std::function<void(FetchTaskStatus)> done);
    /// Makes the last fetched values the active ones and keeps them on disk; `done` gets whether
    /// there were fetched values to activate.
    void ActivateAsync(std::function<void(bool)> done);

    /// The active value of `key`. Safe from any thread.
    std::optional<std::string> GetValue(const std::string& key) const;
    ConfigInfo Info() const;

    /// The values of a JSON object answer: texts as they are, numbers, booleans, objects and
    /// arrays as their JSON text, nulls dropped. nullopt when the answer is not a JSON object.
    static std::optional<std::map<std::string, std::string>> ParseValues(const std::string& body);

  private:
    void RunWorker(std::function<void()> work);
    FetchTaskStatus Fetch(std::chrono::seconds cacheExpiration);
    void Fail(FetchFailureReason reason);
    void LoadKeptValues();

    Options options_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> fetched_;
    ConfigInfo info_;
    std::atomic<bool> stopping_{false};
    std::mutex workersMutex_;
    std::condition_variable idle_;
    int workers_ = 0;  ///< answers still being worked on
};

}  // namespace Core::Platform::AdsBase::Scripts
