#include "shared/Clock.h"
#include "engine/Engine.h"

#include <mutex>
#include <utility>

namespace Core::Storage {

namespace {
std::mutex gMutex;
std::function<Clock::TimePoint()> gSource;
// Tests may set a clock of their own; a reset goes back to the system's.
const engine::ResetHook kReset{[] { Clock::SetSource({}); }};
}  // namespace

Clock::TimePoint Clock::Now() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gSource ? gSource() : std::chrono::system_clock::now();
}

std::int64_t Clock::NowUnixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(Now().time_since_epoch()).count();
}

void Clock::SetSource(std::function<TimePoint()> source) {
    std::lock_guard<std::mutex> lock(gMutex);
    gSource = std::move(source);
}

}  // namespace Core::Storage
