// Remote configuration answers: the input is the body of the configuration server's answer. It
// is fetched and activated by our remote-configuration service (through a transport that hands
// back the input), kept in the data folder and read back by a second service as the next start
// does (the same values), and then every value the game reads is applied: the game tuning and
// the ads limits over their records (each written and read back to the same values) and the two
// click caps as integers.
#include <future>
#include <memory>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "ads/AdsClickedTodayUtils.h"
#include "ads/AnalyticsController.h"
#include "ads/AnalyticsSink.h"
#include "ads/RemoteConfigService.h"
#include "economy/storage/AdsRemoteConfigData.h"
#include "economy/storage/DataManager.h"
#include "economy/storage/DataStorage.h"
#include "economy/storage/GameRemoteConfig.h"
#include "economy/storage/User.h"
#include "economy/storage/UserInventory.h"
#include "shared/MainThreadManager.h"

using namespace Core::Platform::AdsBase::Scripts;
using namespace Core::Storage;
using Core::AdsManager::AdsClickedTodayUtils;

namespace {

std::shared_ptr<RemoteConfigService> Service(std::string_view body) {
    RemoteConfigService::Options options;
    options.url = "http://remote-config.invalid/config";  // never called: the transport answers
    options.transport = [body = std::string(body)](const engine::HttpRequest&) {
        engine::HttpResponse response;
        response.result = engine::HttpResult::Success;
        response.status = 200;
        response.body = body;
        return response;
    };
    return std::make_shared<RemoteConfigService>(std::move(options));
}

template <class T>
void Written(const T& record, const char* what) {
    DataStorage::Save(record);
    const T again = DataStorage::Load<T>();
    fuzz::Require(DataStorage::ToJson(again) == DataStorage::ToJson(record),
                  std::string(what) + " applied from the remote text did not read back the same");
}

}  // namespace

PONDLET_FUZZ_TARGET(remote_config) {
    auto service = Service(input);
    std::promise<FetchTaskStatus> fetched;
    service->FetchAsync(std::chrono::seconds(0),
                        [&fetched](FetchTaskStatus s) { fetched.set_value(s); });
    const FetchTaskStatus status = fetched.get_future().get();
    const bool isObject = RemoteConfigService::ParseValues(std::string(input)).has_value();
    fuzz::Require((status == FetchTaskStatus::Completed) == isObject,
                  "a fetch that completed is one whose answer is a JSON object");
    std::promise<bool> activated;
    service->ActivateAsync([&activated](bool a) { activated.set_value(a); });
    fuzz::Require(activated.get_future().get() == isObject, "only a fetched object is activated");

    // The next start reads the kept copy: the same values.
    auto next = Service("");
    for (const char* key : {DataManager::TuningKey, AdsRemoteConfigData::RemoteKey,
                            AdsClickedTodayUtils::ConfigMaxInterstitialClickedPerDay,
                            AdsClickedTodayUtils::ConfigMaxRewardedClickedPerDay})
        fuzz::Require(next->GetValue(key) == service->GetValue(key),
                      std::string("the kept configuration reads back otherwise for ") + key);
    next.reset();

    AnalyticsController controller(service,
                                   std::make_shared<AnalyticsSink>(AnalyticsSink::Options{}));
    const std::string tuningText = controller.GetConfigStringValue(DataManager::TuningKey, "");
    GameRemoteConfig tuning;
    if (!tuningText.empty() && DataStorage::Apply(tuning, tuningText, DataManager::TuningKey))
        Written(tuning, "the game tuning");

    AdsRemoteConfigData policy;
    policy.ApplyRemoteLimits(controller.GetConfigStringValue(AdsRemoteConfigData::RemoteKey, ""));
    Written(policy, "the ads limits");
    (void)policy.CheckValidToShowReward();
    (void)policy.CheckValidToShowInterstitial();

    (void)controller.GetConfigIntValue(AdsClickedTodayUtils::ConfigMaxInterstitialClickedPerDay, 2);
    (void)controller.GetConfigIntValue(AdsClickedTodayUtils::ConfigMaxRewardedClickedPerDay, 2);
    // The controller's own dependency check answers through the main-thread queue after it is
    // gone, and is dropped there.
}
