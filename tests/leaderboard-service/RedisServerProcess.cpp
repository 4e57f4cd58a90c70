/*
 * Runs redis-server as a child process and waits until it is ready for use. The constructor
 * settles on a port and calls Start, which launches the binary and polls it with PING. Port and
 * folder stay fixed after that, so Start after Crash brings back the same data at the same
 * address.
 */
#include "RedisServerProcess.h"

#include <hiredis/hiredis.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// True once the server answers PING with PONG (not with LOADING while it reads its files).
bool Answers(int port) {
    const timeval timeout{0, 200000};
    redisContext* c = redisConnectWithTimeout("127.0.0.1", port, timeout);
    bool ok = false;
    if (c && !c->err) {
        auto* reply = static_cast<redisReply*>(redisCommand(c, "PING"));
        // A server still loading replies with an error, which is a different reply type, so
        // checking for a status is enough.
        ok = reply && reply->type == REDIS_REPLY_STATUS;
        freeReplyObject(reply);
    }
    redisFree(c);
    return ok;
}

}  // namespace

std::string RedisServerProcess::Binary() {
    std::vector<std::string> folders{"/usr/bin", "/usr/sbin", "/usr/local/bin"};
    if (const char* path = std::getenv("PATH")) {
        std::stringstream list(path);
        for (std::string folder; std::getline(list, folder, ':');)
            folders.push_back(folder);
    }
    // The first executable match wins, and the three fixed folders come before those from PATH.
    for (const std::string& folder : folders) {
        const std::string candidate = folder + "/redis-server";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

RedisServerProcess::RedisServerProcess(std::filesystem::path dir) : dir_(std::move(dir)) {
    // The free port may be taken again before the server binds it: then try another.
    for (int attempt = 1;; ++attempt) {
        port_ = ChildProcess::FreePort();
        try {
            Start();
            return;
        } catch (const std::runtime_error&) {
            // Two failures are swallowed, each followed by a new port; the third reaches the
            // caller.
            if (attempt == 3) throw;
        }
    }
}

void RedisServerProcess::Crash() {
    process_->Stop(SIGKILL);
}

void RedisServerProcess::Start() {
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{Binary(), "--port", std::to_string(port_), "--bind", "127.0.0.1",
                                 "--dir", dir_.string(), "--appendonly", "yes", "--appendfsync",
                                 "always", "--save", "", "--daemonize", "no"},
        dir_ / "redis.log");
    // Polls every 10 ms, at least 5 seconds in all, but gives up at once when the process has
    // exited, for example because its port was taken.
    for (int attempt = 0; attempt < 500 && !process_->Exited(); ++attempt) {
        if (Answers(port_)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("redis-server did not answer on port " + std::to_string(port_));
}
