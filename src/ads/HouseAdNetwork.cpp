/*
 * Simulates an ad server with one worker thread and a queue sorted by due time. Load queues an
 * answer after the configured latency, Report queues a call for now, and Run takes them as they
 * fall due. mutex_ guards the queue and the stop flag, but is not held while work runs. With
 * answerInCallOrder set, Post skips the queue and runs the work in the caller's thread.
 */
#include "ads/HouseAdNetwork.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "ads/HouseAd.h"

namespace Core::Platform::AdsBase::Scripts {

HouseAdNetwork::HouseAdNetwork(AdNetworkSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed), thread_([this] { Run(); }) {}

HouseAdNetwork::~HouseAdNetwork() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        work_.clear();
    }
    wake_.notify_all();
    // Work already under way is finished first; until then the members it uses must exist.
    thread_.join();
}

void HouseAdNetwork::Initialize(const std::string& appId) {
    std::lock_guard<std::mutex> lock(mutex_);
    appId_ = appId;
}

void HouseAdNetwork::SetMaxAdContentRating(const std::string& rating) {
    static constexpr std::array<const char*, 4> kRatings{"G", "PG", "T", "MA"};
    if (std::find(kRatings.begin(), kRatings.end(), rating) == kRatings.end())
        throw std::invalid_argument("unknown content rating " + rating);
}

void HouseAdNetwork::Load(AdKind kind, const std::string& unitId, const std::string& keyword,
                          LoadDone done) {
    // Handed to the ad as a weak reference, so a loaded ad does not keep the network alive.
    std::weak_ptr<HouseAdNetwork> self = weak_from_this();
    const Due due =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(settings_.latencyMs);
    Post(due, [this, self, kind, unitId, keyword, done = std::move(done)] {
        std::uniform_real_distribution<double> draw(0.0, 1.0);
        if (unitId.empty()) {
            done(nullptr, "no ad unit id");
            return;
        }
        // Draws lie in [0, 1), so a rate of 0 never fails and a fill of 1 always serves. With
        // failureRate 0.1 and fill 0.8, about 10% of loads fail and 0.9 * 0.8 = 72% bring an ad.
        if (draw(random_) < settings_.failureRate) {
            done(nullptr, "network error (code 0)");
            return;
        }
        if (draw(random_) >= settings_.fill) {
            done(nullptr, "no fill (code 3)");
            return;
        }
        // Posters go 0, 1, 0 and so on; served_ is raised here, so the first ad is described as
        // #1.
        const int poster = served_++ % HouseAd::PosterCount;
        auto ad = std::make_shared<HouseAd>(self, kind, poster);
        ad->SetResponseInfo("house ad " + std::string(ToString(kind)) + " #" +
                            std::to_string(served_) + " for " + unitId + " (" + keyword + ")");
        done(ad, "");
    });
}

void HouseAdNetwork::Report(std::function<void()> report) {
    Post(std::chrono::steady_clock::now(), std::move(report));
}

void HouseAdNetwork::Post(Due due, std::function<void()> work) {
    if (settings_.answerInCallOrder) {
        work();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        // Kept in due order; equal times keep the order they were posted in.
        auto at = std::upper_bound(work_.begin(), work_.end(), due,
                                   [](const Due& d, const auto& item) { return d < item.first; });
        work_.emplace(at, due, std::move(work));
    }
    // The new item may now be in front: work due at 50 must wake a thread sleeping until 100.
    wake_.notify_all();
}

void HouseAdNetwork::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (stopping_) return;
        const Due due = work_.front().first;
        if (std::chrono::steady_clock::now() < due) {
            wake_.wait_until(lock, due);
            // Starts over, since the wake-up may mean a stop or an earlier item.
            continue;
        }
        auto work = std::move(work_.front().second);
        work_.pop_front();
        // Unlocked because the work may post more, which takes the same mutex.
        lock.unlock();
        work();
        lock.lock();
    }
}

}  // namespace Core::Platform::AdsBase::Scripts
