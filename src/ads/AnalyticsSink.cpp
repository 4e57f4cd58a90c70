/*
 * Turns each event into one line of JSON, appends it to a local file and, if a collector address
 * is set, posts the same text there. The two ways are independent: a failed write does not hold
 * back the post.
 */
#include "ads/AnalyticsSink.h"

#include <cstdio>
#include <ctime>
#include <fstream>

#include "economy/storage/DataStorage.h"
#include "engine/Log.h"
#include "shared/Clock.h"

namespace Core::Platform::AdsBase::Scripts {

AnalyticsSink::AnalyticsSink(Options options) : options_(std::move(options)) {
    // The HTTP client logs a failed post itself; nothing waits for the answer.
    if (!options_.post)
        options_.post = [](engine::HttpRequest request) {
            engine::Http::Send(std::move(request), nullptr);
        };
}

// For example, 1500 ms becomes 1970-01-01T00:00:01.500Z.
std::string AnalyticsSink::Line(const std::string& eventName, const nlohmann::json& parameters,
                                long long unixMs) {
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm utc{};
    // Fills a local struct instead of a shared buffer, which matters because Record calls this
    // before taking its lock.
    gmtime_r(&seconds, &utc);
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(unixMs % 1000));
    // The ordered type keeps event, params and timestamp in the order they are added.
    nlohmann::ordered_json line;
    line["event"] = eventName;
    line["params"] = parameters.is_object() ? parameters : nlohmann::json::object();
    line["timestamp"] = stamp;
    // Without indentation, and with line breaks in strings escaped, an event stays on one line.
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsSink::Record(const std::string& eventName, const nlohmann::json& parameters) {
    const std::string line = Line(eventName, parameters, Storage::Clock::NowUnixMs());
    {
        // Covers the append and writeFailing_, so lines from several threads do not mix; it is
        // released before the post.
        std::lock_guard<std::mutex> lock(mutex_);
        std::ofstream out(Storage::DataStorage::GetFilePath(options_.fileName),
                          std::ios::binary | std::ios::app);
        out << line << '\n';
        out.flush();  // a full disk shows only when the text leaves the buffer
        if (out) {
            writeFailing_ = false;
        } else if (!writeFailing_) {
            // Once per run of failures: every event of a full disk would fill the log too.
            writeFailing_ = true;
            engine::Debug::LogWarning("analytics events not written to " + options_.fileName +
                                      " (disk full or not writable); dropped until it works "
                                      "again");
        }
    }
    if (options_.collectorUrl.empty()) return;
    engine::HttpRequest request;
    request.url = options_.collectorUrl;
    request.method = "POST";
    request.body = line;
    request.headers = {"Content-Type: application/json"};
    options_.post(std::move(request));
}

}  // namespace Core::Platform::AdsBase::Scripts
