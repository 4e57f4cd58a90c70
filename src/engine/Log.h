#pragma once
// Plain-text diagnostic log with levels. Tests can capture what was logged.
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Debug {
  public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void Write(LogLevel level, const std::string& message);

    /// Messages below this level are dropped (Warning by default in headless runs).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    /// Replaces the sink (stderr by default); an empty function restores it.
    static void SetSink(std::function<void(LogLevel, const std::string&)> sink);
};

}  // namespace engine
