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

void Debug::Log(const std::string& m) {
    Write(LogLevel::Info, m);
}
void Debug::LogWarning(const std::string& m) {
    Write(LogLevel::Warning, m);
}
void Debug::LogError(const std::string& m) {
    Write(LogLevel::Error, m);
}

void Debug::Write(LogLevel level, const std::string& message) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    if (gSink) {
        gSink(level, message);
        return;
    }
    if (level < gMinimum) return;
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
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
