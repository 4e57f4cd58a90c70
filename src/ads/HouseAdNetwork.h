#pragma once
// Our own ad network. It serves house ads (posters for our level packs and the daily reward)
// and behaves like a hosted network: loads take a configurable time on the network's own
// thread, some fail and some find no ad, and every answer and ad event is reported from that
// thread, never from the game's.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "ads/AdNetworkSettings.h"
#include "ads/IAdNetworkClient.h"

namespace Core::Platform::AdsBase::Scripts {

class HouseAdNetwork : public IAdNetworkClient,
                       public std::enable_shared_from_this<HouseAdNetwork> {
  public:
    explicit HouseAdNetwork(AdNetworkSettings settings);
    /// Stops the network's thread; work not yet done is dropped without an answer.
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    void Initialize(const std::string& appId) override;
    void SetMaxAdContentRating(const std::string& rating) override;
    void Load(AdKind kind, const std::string& unitId, const std::string& keyword,
              LoadDone done) override;

    /// Runs `report` on the network's thread, as soon as it is free. Any thread.
    void Report(std::function<void()> report);
    const AdNetworkSettings& settings() const { return settings_; }

  private:
    using Due = std::chrono::steady_clock::time_point;
    void Post(Due due, std::function<void()> work);
    void Run();

    const AdNetworkSettings settings_;
    std::string appId_;
    std::mt19937 random_;  ///< the network thread's only
    int served_ = 0;       ///< the network thread's only
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<Due, std::function<void()>>> work_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace Core::Platform::AdsBase::Scripts
