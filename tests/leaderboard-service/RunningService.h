#pragma once
// A leaderboard service on a free loopback port, served on a thread of the test; stops and
// joins when dropped.
#include <memory>
#include <thread>

#include "LeaderboardService.h"

class RunningService {
  public:
    RunningService(leaderboard_service::LeaderboardStore& store,
                   leaderboard_service::ServiceLimits limits)
        : service_(std::make_unique<leaderboard_service::LeaderboardService>(store, limits)),
          port_(service_->Bind("127.0.0.1", 0)),
          thread_([this] { service_->Run(); }) {}
    ~RunningService() {
        service_->Stop();
        thread_.join();
    }
    RunningService(const RunningService&) = delete;
    RunningService& operator=(const RunningService&) = delete;

    int port() const { return port_; }

  private:
    std::unique_ptr<leaderboard_service::LeaderboardService> service_;
    int port_;
    std::thread thread_;
};
