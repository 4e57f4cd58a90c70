#pragma once
// Plain-text diagnostic log with levels. Tests can capture what was logged.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Debug {
  public:
    // Views: a literal message costs no allocation when nothing takes it.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    /// Whether a message at `level` goes anywhere (a sink takes every level): callers that build
    /// a message each frame ask first.
    static bool Enabled(LogLevel level);

    /// Messages below this level are dropped (Warning by default in headless runs).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    /// Replaces the sink (stderr by default); an empty function restores it.
    static void SetSink(std::function<void(LogLevel, const std::string&)> sink);
};

}  // namespace engine
