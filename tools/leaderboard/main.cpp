// pondlet-leaderboard: the game's online leaderboard service.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <thread>

#include "LeaderboardService.h"
#include "RedisStore.h"
#include "ServiceOptions.h"
#include "SqliteStore.h"

using namespace leaderboard_service;

// Picks a score store from the parsed options, binds the HTTP service to it, then serves on the
// main thread while a second thread waits for a termination signal. A Redis host selects Redis;
// without one, scores go to SQLite under the data directory. The exit status is 2 for bad options,
// 1 for a startup or serving failure and 0 otherwise.
int main(int argc, char** argv) {
    std::string error;
    const auto options = ServiceOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "pondlet-leaderboard: %s\n%s", error.c_str(), ServiceOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(ServiceOptions::Usage(), stdout);
        return 0;
    }
    // Termination signals are taken by one thread that stops the server, so every request
    // in flight is answered and the store closes cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so it must be set before any are started; otherwise a signal
    // could kill the process instead of reaching sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);
    try {
        // Declared before the service, so it is destroyed after it.
        std::unique_ptr<LeaderboardStore> store;
        std::string where;
        if (!options->redisHost.empty()) {
            store = std::make_unique<RedisStore>(options->redisHost, options->redisPort);
            where = "redis " + options->redisHost + ":" + std::to_string(options->redisPort);
        } else {
            std::filesystem::create_directories(options->dataDir);
            store = std::make_unique<SqliteStore>(options->dataDir);
            where = "sqlite " +
                    (std::filesystem::path(options->dataDir) / SqliteStore::kFileName).string();
        }
        ServiceLimits limits;
        limits.threads = options->threads;
        LeaderboardService service(*store, limits);
        const int port = service.Bind(options->bind, options->port);
        std::printf("pondlet-leaderboard: listening on http://%s:%d (%s)\n", options->bind.c_str(),
                    port, where.c_str());
        // Redirected stdout is block-buffered, so without this the line could stay unseen while
        // Run() serves.
        std::fflush(stdout);
        std::thread stopper([&] {
            int received = 0;
            sigwait(&stopSignals, &received);
            service.Stop();
        });
        const bool served = service.Run();
        // Run() also ends on a serving fault; wake the stopper so it can be joined.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pondlet-leaderboard: %s\n", e.what());
        return 1;
    }
}
