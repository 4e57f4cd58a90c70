/*
 * Fetches a set of named values over HTTP and serves them as strings. A fetch only fills fetched_;
 * ActivateAsync copies that into active_, the map GetValue reads, and writes it to a file that the
 * constructor loads in a later run. The Async methods do their work on detached threads and call
 * done there. mutex_ guards the maps and the fetch info, workersMutex_ the worker count the
 * destructor waits on.
 */
#include "ads/RemoteConfigService.h"

#include <filesystem>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "economy/storage/DataStorage.h"
#include "economy/storage/StorageError.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "shared/Clock.h"

namespace Core::Platform::AdsBase::Scripts {

using Storage::Clock;
using Storage::DataStorage;

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

RemoteConfigService::RemoteConfigService(Options options) : options_(std::move(options)) {
    if (!options_.transport) options_.transport = engine::Http::SendBlocking;
    LoadKeptValues();
}

RemoteConfigService::~RemoteConfigService() {
    // A fetch not yet begun is canceled by this; one already in transport is waited for, as the
    // workers use this object.
    stopping_ = true;
    std::unique_lock<std::mutex> lock(workersMutex_);
    idle_.wait(lock, [this] { return workers_ == 0; });
}

void RemoteConfigService::RunWorker(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(workersMutex_);
        // Counted before the thread starts, so a destructor called right after already waits for
        // it.
        ++workers_;
    }
    try {
        // Detached: the service lives for the process, and a destructor waits for the count.
        std::thread([this, work = std::move(work)] {
            work();
            std::lock_guard<std::mutex> lock(workersMutex_);
            // Notified under the lock: otherwise the waiting destructor could see 0 and destroy
            // idle_ before this call reached it.
            if (--workers_ == 0) idle_.notify_all();
        }).detach();
    } catch (...) {
        std::lock_guard<std::mutex> lock(workersMutex_);
        // No thread started, so without this the destructor would wait for ever.
        --workers_;
        throw;
    }
}

// Repairs nothing: an empty address counts as disabled, a data folder that is missing or cannot be
// examined as unavailable for another reason.
void RemoteConfigService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    RunWorker([this, done = std::move(done)] {
        DependencyStatus status = DependencyStatus::Available;
        std::error_code ec;
        if (options_.url.empty()) {
            status = DependencyStatus::UnavailableDisabled;
        } else if (!std::filesystem::is_directory(engine::Application::persistentDataPath(), ec)) {
            status = DependencyStatus::UnavailableOther;
        }
        if (done) done(status);
    });
}

void RemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiration,
                                     std::function<void(FetchTaskStatus)> done) {
    RunWorker([this, cacheExpiration, done = std::move(done)] {
        const FetchTaskStatus status = Fetch(cacheExpiration);
        if (done) done(status);
    });
}

// Takes mutex_ itself, so it must not be called with that lock held.
void RemoteConfigService::Fail(FetchFailureReason reason) {
    std::lock_guard<std::mutex> lock(mutex_);
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
}

FetchTaskStatus RemoteConfigService::Fetch(std::chrono::seconds cacheExpiration) {
    if (stopping_) return FetchTaskStatus::Canceled;
    const auto now = Clock::Now();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Comes before the cache check: while throttled, even a call that recent values could
        // answer is faulted.
        if (info_.throttledEndTime > now) {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            return FetchTaskStatus::Faulted;
        }
        // With an expiration of 3600 s, values fetched 600 s ago need no request; an expiration of
        // 0 goes to the server. fetched_ is empty until this run's first success, so values loaded
        // from the file do not count.
        if (cacheExpiration.count() > 0 && fetched_ && now - info_.fetchTime < cacheExpiration) {
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::None;
            return FetchTaskStatus::Completed;
        }
        // The lock ends after this, so GetValue is not held up while the request runs.
        info_.lastFetchStatus = LastFetchStatus::Pending;
    }
    if (options_.url.empty()) {
        Fail(FetchFailureReason::Error);
        return FetchTaskStatus::Faulted;
    }
    engine::HttpRequest request;
    request.url = options_.url;
    request.timeoutMs = options_.timeoutMs;
    const engine::HttpResponse response = options_.transport(request);
    if (response.status == 429) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // With a throttle of 60 s, an answer at second 100 makes fetches fail without a
            // request until second 160.
            info_.throttledEndTime = Clock::Now() + options_.throttle;
        }
        Fail(FetchFailureReason::Throttled);
        return FetchTaskStatus::Faulted;
    }
    if (!response.ok()) {  // the HTTP client has logged why
        Fail(FetchFailureReason::Error);
        return FetchTaskStatus::Faulted;
    }
    auto values = ParseValues(response.body);
    if (!values) {
        engine::Debug::LogWarning("remote configuration from " +
                                  engine::Http::LoggableUrl(options_.url) +
                                  " is not a JSON object");
        Fail(FetchFailureReason::Error);
        return FetchTaskStatus::Faulted;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The failures above leave fetched_ and fetchTime as they were, so an earlier good answer can
    // still be activated.
    fetched_ = std::move(*values);
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    info_.fetchTime = Clock::Now();
    return FetchTaskStatus::Completed;
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
    RunWorker([this, done = std::move(done)] {
        std::optional<std::string> keep;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (fetched_) {
                // Replaces the whole set: a key absent from the fetch is gone. fetched_ stays, so
                // activating again also reports true.
                active_ = *fetched_;
                keep = nlohmann::json(active_).dump(-1, ' ', false,
                                                    nlohmann::json::error_handler_t::replace);
            }
        }
        // Written outside mutex_, so readers do not wait for the disk. After a failed write done
        // still gets true, because the values are active.
        if (keep) {
            try {
                DataStorage::WriteToFile(options_.keptFileName, *keep);
            } catch (const Storage::StorageError& e) {
                engine::Debug::LogError(std::string("remote configuration not kept: ") + e.what());
            }
        }
        if (done) done(keep.has_value());
    });
}

std::optional<std::string> RemoteConfigService::GetValue(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    return it->second;
}

ConfigInfo RemoteConfigService::Info() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return info_;
}

// For example {"a": 5, "b": "x", "c": null, "d": [1, 2]} gives a as 5, b as x without quotes and d
// as [1,2], all strings; c is left out and so falls to the caller's default. Text that does not
// parse gives nullopt, not an exception.
std::optional<std::map<std::string, std::string>> RemoteConfigService::ParseValues(
    const std::string& body) {
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it->is_null()) continue;
        values[it.key()] = it->is_string()
                               ? it->get<std::string>()
                               : it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return values;
}

void RemoteConfigService::LoadKeptValues() {
    std::error_code ec;
    if (!std::filesystem::exists(DataStorage::GetFilePath(options_.keptFileName), ec)) return;
    std::optional<std::map<std::string, std::string>> values;
    try {
        values = ParseValues(DataStorage::ReadFromFile(options_.keptFileName));
    } catch (const Storage::StorageError& e) {
        engine::Debug::LogWarning(e.what());
    }
    if (!values) {
        // Only a copy of what the server gave; the next activation rewrites it.
        engine::Debug::LogWarning(options_.keptFileName + " is unusable; starting without it");
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Goes to active_ and not to fetched_: the values are served at once, but ActivateAsync
    // reports false until a fetch has succeeded.
    active_ = std::move(*values);
}

}  // namespace Core::Platform::AdsBase::Scripts
