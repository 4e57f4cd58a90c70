#pragma once
// An ad network a test drives by hand: loads wait until the test answers them, and the test
// raises each ad's events. Answers and events run on a thread of their own, as a real
// network's do, unless the test asks for them inline.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/IAdNetworkClient.h"

class ScriptedAd : public Core::Platform::AdsBase::Scripts::IFullScreenAd {
  public:
    using AdReward = Core::Platform::AdsBase::Scripts::AdReward;
    using Events = Core::Platform::AdsBase::Scripts::FullScreenAdEvents;

    bool CanShowAd() const override { return !shown && !destroyed; }
    void SetEvents(Events e) override {
        std::lock_guard<std::mutex> lock(mutex);
        events = std::move(e);
    }
    void Show(std::function<void(const AdReward&)> onReward) override {
        shown = true;
        std::lock_guard<std::mutex> lock(mutex);
        reward = std::move(onReward);
    }
    void Destroy() override { destroyed = true; }
    std::string ResponseInfo() const override { return "scripted"; }

    Events Handlers() {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    std::function<void(const AdReward&)> Reward() {
        std::lock_guard<std::mutex> lock(mutex);
        return reward;
    }

    bool shown = false;
    bool destroyed = false;

  private:
    std::mutex mutex;
    Events events;
    std::function<void(const AdReward&)> reward;
};

class ScriptedAdNetwork : public Core::Platform::AdsBase::Scripts::IAdNetworkClient {
  public:
    using AdKind = Core::Platform::AdsBase::Scripts::AdKind;

    struct Request {
        AdKind kind;
        std::string unitId;
        LoadDone done;
    };

    void Initialize(const std::string& id) override { appId = id; }
    void SetMaxAdContentRating(const std::string& r) override { rating = r; }
    void Load(AdKind kind, const std::string& unitId, const std::string&, LoadDone done) override {
        std::lock_guard<std::mutex> lock(mutex);
        pending.push_back({kind, unitId, std::move(done)});
    }

    /// Loads of `kind` not answered yet.
    int Pending(AdKind kind) {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (auto& r : pending)
            n += r.kind == kind;
        return n;
    }

    /// Answers the oldest load of `kind`: an ad, or the error `error` when it is not empty.
    std::shared_ptr<ScriptedAd> Answer(AdKind kind, const std::string& error = "") {
        LoadDone done;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (auto it = pending.begin(); it != pending.end(); ++it)
                if (it->kind == kind) {
                    done = std::move(it->done);
                    pending.erase(it);
                    break;
                }
        }
        if (!done) return nullptr;
        auto ad = error.empty() ? std::make_shared<ScriptedAd>() : nullptr;
        OnNetworkThread([done, ad, error] { done(ad, error); });
        return ad;
    }

    /// Runs `f` the way the network reports: on a thread of its own, finished on return.
    void OnNetworkThread(const std::function<void()>& f) {
        if (inline_) {
            f();
            return;
        }
        std::thread(f).join();
    }

    // The events of a shown ad, raised from the network's thread.
    void Open(ScriptedAd& ad) {
        OnNetworkThread([&] {
            if (auto h = ad.Handlers().OnAdFullScreenContentOpened) h();
        });
    }
    void Close(ScriptedAd& ad) {
        OnNetworkThread([&] {
            if (auto h = ad.Handlers().OnAdFullScreenContentClosed) h();
        });
    }
    void FailShow(ScriptedAd& ad, const std::string& why) {
        OnNetworkThread([&] {
            if (auto h = ad.Handlers().OnAdFullScreenContentFailed) h(why);
        });
    }
    void Click(ScriptedAd& ad) {
        OnNetworkThread([&] {
            if (auto h = ad.Handlers().OnAdClicked) h();
        });
    }
    void Reward(ScriptedAd& ad) {
        OnNetworkThread([&] {
            if (auto r = ad.Reward()) r({"Reward", 1});
        });
    }

    std::string appId, rating;
    bool inline_ = false;

  private:
    std::mutex mutex;
    std::deque<Request> pending;
};
