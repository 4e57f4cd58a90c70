#pragma once
// A real redis-server for one test: loopback only, a free port, its files in a folder of the
// test, every write synced to its append-only file before it replies.
#include <filesystem>
#include <memory>
#include <string>

#include "ChildProcess.h"

class RedisServerProcess {
  public:
    /// Path of redis-server, or "" when it is not installed.
    static std::string Binary();

    /// Starts a server keeping its files in `dir`; throws std::runtime_error when it won't.
    explicit RedisServerProcess(std::filesystem::path dir);

    /// Kills the server with SIGKILL, as a crash would.
    void Crash();
    /// Starts the server again on the same files and port; returns once it answers.
    void Start();
    void CrashAndRestart() {
        Crash();
        Start();
    }

    int port() const { return port_; }

  private:
    std::filesystem::path dir_;
    int port_ = 0;
    std::unique_ptr<ChildProcess> process_;
};
