#pragma once
// A program started by a test, its output going to a file. The destructor kills what is still
// running, so no test leaves a process behind.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

class ChildProcess {
  public:
    /// Starts `argv` (argv[0] a path) with stdout and stderr appended to `output`.
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& output);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Sends `signal` and waits up to `limit` for the exit; true when it exited.
    bool Stop(int signal, std::chrono::milliseconds limit = std::chrono::seconds(5));

    /// True once the program has ended by itself (it is reaped then).
    bool Exited();

    /// A loopback port that was free a moment ago (bound, read back, closed).
    static int FreePort();

    /// Waits up to `limit` for `file` to hold `text`; returns the file's text, "" on time-out.
    static std::string WaitForText(const std::filesystem::path& file, const std::string& text,
                                   std::chrono::milliseconds limit = std::chrono::seconds(10));

  private:
    pid_t pid_ = -1;
};
