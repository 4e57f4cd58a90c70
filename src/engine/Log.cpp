/*
 * Sends each message either to an installed sink or, if it reaches the minimum level, to stderr.
 * The three level-specific calls all pass through Write, and one mutex keeps lines from different
 * threads from mixing.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex gLogMutex;
LogLevel gMinimum = LogLevel::Info;
std::function<void(LogLevel, const std::string&)> gSink;
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}
}  // namespace

void Debug::Log(std::string_view m) {
    Write(LogLevel::Info, m);
}
void Debug::LogWarning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
void Debug::LogError(std::string_view m) {
    Write(LogLevel::Error, m);
}

void Debug::Write(LogLevel level, std::string_view message) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    if (gSink) {
        // The sink sees every level, whatever the minimum. It runs with the lock held, so it must
        // not log or call SetSink itself: the mutex is not recursive.
        gSink(level, std::string(message));
        return;
    }
    if (level < gMinimum) return;
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

bool Debug::Enabled(LogLevel level) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    return gSink || level >= gMinimum;
}

void Debug::SetMinimumLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    gMinimum = level;
}

LogLevel Debug::MinimumLevel() {
    return gMinimum;
}

void Debug::SetSink(std::function<void(LogLevel, const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    gSink = std::move(sink);
}

}  // namespace engine
