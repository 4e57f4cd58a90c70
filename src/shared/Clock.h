#pragma once
// The one source of "now" for the records and the services around them. Tests replace it to
// set the day (a new-day reset after three days, a countdown a minute old).
#include <chrono>
#include <cstdint>
#include <functional>

namespace Core::Storage {

class Clock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// Safe from any thread.
    static TimePoint Now();
    /// Now as Unix time in milliseconds.
    static std::int64_t NowUnixMs();
    /// Replaces the time source; an empty function restores the system clock.
    static void SetSource(std::function<TimePoint()> source);
};

}  // namespace Core::Storage
