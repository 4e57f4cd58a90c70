#pragma once
// Our analytics service: each event becomes one JSON line in analytics.jsonl in the data folder
// ({"event": name, "params": {...}, "timestamp": ISO-8601 UTC}) and, when a collector address is
// set, is also posted there. Posting never blocks the caller.
#include <functional>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Http.h"

namespace Core::Platform::AdsBase::Scripts {

class AnalyticsSink {
  public:
    struct Options {
        std::string fileName = "analytics.jsonl";  ///< in the data folder
        std::string collectorUrl;                  ///< empty: nothing is posted
        /// Sends a request without waiting; empty: engine::Http::Send.
        std::function<void(engine::HttpRequest)> post;
    };

    explicit AnalyticsSink(Options options);

    /// Records one event. Safe from any thread; a failed write drops the event, and the first
    /// of a run of failures is logged.
    void Record(const std::string& eventName, const nlohmann::json& parameters);

    /// The line Record writes for this event at `unixMs`.
    static std::string Line(const std::string& eventName, const nlohmann::json& parameters,
                            long long unixMs);

  private:
    Options options_;
    std::mutex mutex_;
    bool writeFailing_ = false;  ///< the last write failed; guarded by mutex_
};

}  // namespace Core::Platform::AdsBase::Scripts
