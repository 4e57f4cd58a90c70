#include "economy/storage/DataManager.h"

#include <memory>
#include <optional>

#include "ads/AnalyticsController.h"
#include "ads/PlatformGoogleProxy.h"
#include "economy/storage/AdsRemoteConfigData.h"
#include "economy/storage/StorageError.h"
#include "engine/Application.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "shared/LocalDateTime.h"
#include "shared/ServiceSettings.h"
#include "utility/PersistentInstance.h"

namespace Core::Storage {

PONDLET_REGISTER_COMPONENT(DataManager)

using Platform::AdsBase::Scripts::AnalyticsController;
using Platform::IPlatformBase::IAnalyticsController;
using Platform::IPlatformBase::PlatformGoogleProxy;

namespace {

IAnalyticsController* CurrentAnalytics() {
    auto* proxy = PlatformGoogleProxy::GoogleProxy.load();
    return proxy ? proxy->GetAnalyticsController() : nullptr;
}

}  // namespace

const Storage::GameRemoteConfig& DataManager::Tuning() {
    static const Storage::GameRemoteConfig defaults;
    return Instance ? Instance->GameRemoteConfig : defaults;
}

void DataManager::Awake() {
    if (!Utility::PersistentInstance::Claim(Instance, this)) return;
    DataStorage::RemoveInterruptedSaves();
    fetchCompleteToken_ = AnalyticsController::CallBackFetchComplete.Add([](bool activated) {
        if (Instance) Instance->LoadAll(activated);
    });
}

void DataManager::Start() {
    if (Instance != this) return;
    FlushPendingSaves();  // an early remote answer may already have changed the tuning
    Load(GameRemoteConfig);
    StartCoroutine(StartUp());
}

void DataManager::OnDestroy() {
    if (Instance != this) return;
    FlushPendingSaves();
    AnalyticsController::CallBackFetchComplete.Remove(fetchCompleteToken_);
    Utility::PersistentInstance::Release(Instance, this);
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) FlushPendingSaves();
}

void DataManager::OnApplicationQuit() {
    FlushPendingSaves();
}

engine::Routine DataManager::StartUp() {
    using Clock = std::chrono::steady_clock;
    using engine::Application;
    // In a run that holds its frames while it waits (headless), each wait below is first waited
    // out here on the wall clock, so the co_await that follows goes on in this same frame.
    const std::string page = Core::Config::ServiceSettings::Current().connectivityCheckUrl;
    if (page.empty()) {
        engine::Debug::Log("no connectivity page set: playing offline");
        RunLoadingSequence();
        HoldForLateRemoteConfig();
        co_return;
    }
    // The HTTP client has its own timeout; the deadline only guards against an answer that
    // never comes.
    auto online = std::make_shared<std::optional<bool>>();
    engine::Http::Get(
        page, [online](const engine::HttpResponse& r) { *online = r.ok(); },
        static_cast<long>(connectivityTimeout.count()));
    const auto giveUp = Clock::now() + connectivityTimeout + std::chrono::seconds(1);
    const auto isAnswered = [online, giveUp] {
        return online->has_value() || Clock::now() >= giveUp;
    };
    Application::WaitForOutside(isAnswered, giveUp);
    // Awaited by name: GCC 12 destroys a temporary awaiter twice, and these hold state.
    engine::WaitUntil answered(isAnswered);
    co_await answered;
    if (!online->value_or(false)) {
        engine::Debug::Log("connectivity check failed: loading without remote configuration");
        RunLoadingSequence();
        HoldForLateRemoteConfig();
        co_return;
    }
    const auto deadline = Clock::now() + remoteConfigDeadline;
    const auto isSettled = [this, deadline] {
        return loaded_ || (RemoteConfigSettled() && !tuningReadPending_) ||
               Clock::now() >= deadline;
    };
    Application::WaitForOutside(isSettled, deadline);
    engine::WaitUntil settled(isSettled);
    co_await settled;
    if (!loaded_) RunLoadingSequence();
}

void DataManager::HoldForLateRemoteConfig() {
    // The records are in; a remote configuration still on its way applies its tuning when it
    // comes. A run that holds its frames takes it now, so that it lands in the same frame every
    // time instead of whenever the network answers.
    if (Core::Config::ServiceSettings::Current().remoteConfigUrl.empty()) return;
    const auto deadline = std::chrono::steady_clock::now() + remoteConfigDeadline;
    engine::Application::WaitForOutside(
        [this] { return RemoteConfigSettled() && !tuningReadPending_; }, deadline);
}

bool DataManager::RemoteConfigSettled() const {
    IAnalyticsController* analytics = CurrentAnalytics();
    return !analytics || analytics->CheckFetchComplete();
}

void DataManager::LoadAll(bool) {
    IAnalyticsController* analytics = CurrentAnalytics();
    if (!analytics) {
        FinishTuningRead(false);
        return;
    }
    tuningReadPending_ = true;
    // The answer comes on the service's thread; the tuning is changed on the main thread only.
    analytics->CheckDependenciesAsync([](bool available) {
        MainThreadManager::EnQuene([available] {
            if (Instance) Instance->FinishTuningRead(available);
        });
    });
}

void DataManager::FinishTuningRead(bool available) {
    tuningReadPending_ = false;
    IAnalyticsController* analytics = CurrentAnalytics();
    if (available && analytics) {
        const std::string text = analytics->GetConfigStringValue(TuningKey, "");
        if (!text.empty() && DataStorage::Apply(GameRemoteConfig, text, TuningKey))
            Save(GameRemoteConfig);
    }
    if (!loaded_) RunLoadingSequence();
}

void DataManager::RunLoadingSequence() {
    if (loaded_) return;
    // The files must hold what memory holds before they are read back (the remote tuning, above
    // all, may still be waiting in the queue).
    FlushPendingSaves();
    std::apply([this](auto&... record) { (Load(record), ...); }, Records());
    recordsRead_ = true;
    NewDayReset();
    SaveAdsPolicy();
    Common.UpdateLaunched();
    loaded_ = true;
    AfterLoadDataCallback.Invoke();
}

void DataManager::NewDayReset() {
    const LocalDateTime now = LocalDateTime::Now();
    const auto last = LocalDateTime::ParseGeneral(Common.LastDateLoggedIn);
    if (!last) {
        // An unreadable date counts as missing: today, with nothing to reset.
        Common.UpdateLastDateLoggedIn(now.ToGeneralString());
        return;
    }
    if (LocalDateTime::DaysBetween(*last, now) < 1) return;
    Common.UpdateLastDateLoggedIn(now.Date().ToGeneralString());
    // One step however many days were missed.
    DailyReward.ResetDataOnNewDay(1);
    ShopInventory.ResetDataOnNewDay();
    Spinner.ResetDataOnNewDay();
}

void DataManager::SaveAdsPolicy() {
    auto* proxy = PlatformGoogleProxy::GoogleProxy.load();
    IAdsRemoteConfigData* policy = proxy ? proxy->GetAdsRemoteConfigData() : nullptr;
    if (!policy) policy = AdsRemoteConfigData::getInstace();
    if (policy) policy->SaveToFile();
}

void DataManager::AddAfterLoadDataCallbacks(std::function<void()> callback) {
    if (!callback) return;
    if (loaded_) {
        callback();
        return;
    }
    AfterLoadDataCallback.Subscribe(std::move(callback));
}

void DataManager::FlushPendingSaves() {
    for (int slot = 0; slot < static_cast<int>(pending_.size()); ++slot)
        WritePending(slot);
}

void DataManager::WritePending(int slot) {
    if (!pending_[slot]) return;
    pending_[slot] = false;
    int index = 0;
    std::apply([&](auto&... record) { ((index++ == slot ? WriteRecord(record) : void()), ...); },
               Records());
}

}  // namespace Core::Storage
