/*
 * Runs the analytics controller over a remote config service whose transport is a function
 * supplied by the test, so no network is used. Start builds the service and the controller, Settle
 * drains the main-thread queue until the fetch has ended, and the tests then read values, logs and
 * request counts. Values activated by one fetch are kept in a file and serve the next start, which
 * some tests use by writing that file first. The fetch callback list is static, so the fixture
 * adds its own callback and takes it out again.
 */
#include "ads/AnalyticsController.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "economy/storage/StorageTest.h"
#include "support/RowName.h"

using namespace Core::Platform::AdsBase::Scripts;
using Core::Storage::MainThreadManager;
using namespace std::chrono_literals;

namespace {

// Sets the result along with the status, as a real transport would: 200 gives Success, while 429
// and 500 give ProtocolError.
engine::HttpResponse Answer(long status, std::string body) {
    engine::HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    r.result = status >= 200 && status < 300 ? engine::HttpResult::Success
                                             : engine::HttpResult::ProtocolError;
    return r;
}

engine::HttpResponse NoConnection() {
    // A default-constructed response, which the service treats as a failed fetch.
    return {};
}

class AnalyticsControllerTest : public StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        token_ = AnalyticsController::CallBackFetchComplete.Add([this](bool activated) {
            ++callbacks;
            activatedSeen = activated;
            onMainThread = std::this_thread::get_id() == mainThread_;
        });
    }
    void TearDown() override {
        // The callback captures this fixture and the list outlives it, so it has to go before the
        // fixture does.
        AnalyticsController::CallBackFetchComplete.Remove(token_);
        controller.reset();
        StorageTest::TearDown();
    }

    /// A controller over a service at `url` whose server answers what `answer` says.
    void Start(std::function<engine::HttpResponse()> answer,
               std::string url = "http://config.test/values") {
        RemoteConfigService::Options options;
        options.url = std::move(url);
        options.transport = [this, answer](const engine::HttpRequest&) {
            // Counted here, at the transport, so a fetch that the service refuses to send does not
            // show up in the number.
            ++requests;
            return answer();
        };
        service = std::make_shared<RemoteConfigService>(std::move(options));
        controller = std::make_unique<AnalyticsController>(
            service, std::make_shared<AnalyticsSink>(AnalyticsSink::Options{}));
    }

    /// Drains the main-thread queue until the fetch has come to an end.
    bool Settle() {
        // The deadline turns a fetch that never ends into a failed assertion instead of a test
        // that hangs.
        const auto end = std::chrono::steady_clock::now() + 3s;
        while (!controller->CheckFetchComplete()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // The end of a fetch arrives through this queue, so waiting without draining would run
            // into the deadline.
            MainThreadManager::Drain();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    std::shared_ptr<RemoteConfigService> service;
    std::unique_ptr<AnalyticsController> controller;
    // Atomic because the transport may be called away from the test's thread.
    std::atomic<int> requests{0};
    int callbacks = 0;
    bool activatedSeen = false;
    bool onMainThread = false;

  private:
    FetchCompleteCallbacks::Token token_ = 0;
    // Taken while the fixture is constructed, on the thread that runs the test and drains the
    // queue.
    std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(AnalyticsControllerTest, ActivatedValuesArriveOnceOnTheMainThreadAndAreKept) {
    Start([] {
        return Answer(200, R"({"max_intersclicked_perday":"4","ads_remote_config_data":"{}"})");
    });
    EXPECT_EQ(controller->GetConfigIntValue("max_intersclicked_perday", 2), 2);  // not active yet
    // Gives the answer time to come in, so that the zero below shows it waiting in the queue and
    // not merely being late.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(callbacks, 0);  // answers wait in the queue until the main thread drains it

    ASSERT_TRUE(Settle());
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(activatedSeen);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(controller->isServiceInitialized());
    // The server sent the text "4", which is read as a number; the default of 2 is no longer used.
    EXPECT_EQ(controller->GetConfigIntValue("max_intersclicked_perday", 2), 4);
    EXPECT_EQ(requests, 1);

    // The next start begins with the values last activated, even when the server is gone.
    controller.reset();
    Start(NoConnection);
    EXPECT_EQ(controller->GetConfigIntValue("max_intersclicked_perday", 2), 4);
    ASSERT_TRUE(Settle());
    // A failed fetch must leave the kept values alone, so the 4 is checked before and after it.
    EXPECT_EQ(controller->GetConfigIntValue("max_intersclicked_perday", 2), 4);
    // Still the one call from the first controller: the second fetch failed and activated nothing.
    EXPECT_EQ(callbacks, 1);
}

struct FailureCase {
    const char* name;
    std::function<engine::HttpResponse()> answer;
    std::string logged;
};

class FetchFailureTest : public AnalyticsControllerTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FetchFailureTest, NeverCallsBackAndLeavesTheDefaults) {
    Start(GetParam().answer);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(callbacks, 0);
    // The key has no kept value in this test, so the caller's default is what comes back.
    EXPECT_EQ(controller->GetConfigStringValue("game_remote_config_data", "fallback"), "fallback");
    // Each failure writes one general line and one line with its own reason.
    EXPECT_EQ(LogsContaining("Fetch encountered an error."), 1);
    EXPECT_EQ(LogsContaining(GetParam().logged), 1);
}

// The array case comes with status 200, so it is the shape of the body that makes it fail. The
// throttle text stops before the time, which differs from run to run.
INSTANTIATE_TEST_SUITE_P(
    Answers, FetchFailureTest,
    ::testing::Values(FailureCase{"ServerError", [] { return Answer(500, "oops"); },
                                  "Fetch failed for unknown reason"},
                      FailureCase{"NoConnection", NoConnection, "Fetch failed for unknown reason"},
                      FailureCase{"NotAnObject", [] { return Answer(200, R"(["a"])"); },
                                  "Fetch failed for unknown reason"},
                      FailureCase{"Throttled", [] { return Answer(429, ""); },
                                  "Fetch throttled until "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsControllerTest, ThrottledServiceIsNotAskedAgainUntilTheThrottleEnds) {
    Start([] { return Answer(429, ""); });
    ASSERT_TRUE(Settle());
    // Asks for a second fetch while the throttle from the first is still in force.
    controller->Init();
    ASSERT_TRUE(Settle());
    // One request but two throttle messages: the second attempt is reported without going to the
    // server.
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(LogsContaining("Fetch throttled until "), 2);
}

TEST_F(AnalyticsControllerTest, ServiceSwitchedOffGivesDefaultsAndAsksNothing) {
    // The kept file says 9, the server would say 7 and the default is 2, so the value read below
    // tells which source was used.
    WriteFile("RemoteConfig.json", R"({"max_rewardedclicked_perday":"9"})");
    Start([] { return Answer(200, R"({"max_rewardedclicked_perday":"7"})"); }, "");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(controller->dependencyStatus(), DependencyStatus::UnavailableDisabled);
    EXPECT_EQ(controller->GetConfigIntValue("max_rewardedclicked_perday", 2), 2);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(callbacks, 0);
}

struct IntCase {
    const char* name;
    std::string text;
    int expected;
};

class ConfigIntTest : public AnalyticsControllerTest,
                      public ::testing::WithParamInterface<IntCase> {};

TEST_P(ConfigIntTest, ReadsDecimalIntegersOnly) {
    // Building the file with the JSON library keeps the odd texts properly quoted, whatever
    // characters they hold.
    const nlohmann::json kept = {{"value", GetParam().text}};
    WriteFile("RemoteConfig.json", kept.dump());
    // With no answer from the server, the value read is the one from the kept file.
    Start(NoConnection);
    ASSERT_TRUE(Settle());
    // The default is -1, so an expected -1 means the text was refused as a whole.
    EXPECT_EQ(controller->GetConfigIntValue("value", -1), GetParam().expected);
}

// Spaces around the digits and a leading plus are accepted. "12abc" gives the default and not 12,
// and 99999999999 is beyond the largest 32-bit int, 2147483647.
INSTANTIATE_TEST_SUITE_P(Texts, ConfigIntTest,
                         ::testing::Values(IntCase{"plain", "42", 42}, IntCase{"spaced", " 7 ", 7},
                                           IntCase{"plusSign", "+3", 3},
                                           IntCase{"negative", "-8", -8},
                                           IntCase{"letters", "abc", -1},
                                           IntCase{"trailingLetters", "12abc", -1},
                                           IntCase{"fraction", "4.5", -1}, IntCase{"empty", "", -1},
                                           IntCase{"tooLarge", "99999999999", -1}),
                         RowName());

TEST_F(AnalyticsControllerTest, RemoteValuesOfOtherTypesAreReadAsTheirText) {
    // Text loses its quotes, while numbers, flags and objects keep their JSON spelling; a null is
    // left out, so a lookup falls back to the caller's default.
    const auto values = RemoteConfigService::ParseValues(
        R"({"text":"a","number":5,"flag":true,"object":{"MaxHeart":7},"none":null})");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->at("text"), "a");
    EXPECT_EQ(values->at("number"), "5");
    EXPECT_EQ(values->at("flag"), "true");
    EXPECT_EQ(values->at("object"), R"({"MaxHeart":7})");
    EXPECT_EQ(values->count("none"), 0u);
}

TEST_F(AnalyticsControllerTest, EventsOfBothFormsAreRecorded) {
    Start(NoConnection);
    controller->TrackCustomEvent("home_loaded");
    controller->TrackCustomEvent("level_total", 3);
    const std::string text = ReadFile("analytics.jsonl");
    // The log holds one JSON object per line, so the first newline parts the two events.
    const auto newline = text.find('\n');
    // Must stop here if there is no newline: npos + 1 wraps to 0, and the second parse would read
    // the first event again.
    ASSERT_NE(newline, std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(text.substr(0, newline))["event"], "home_loaded");
    // The parser takes one value and allows white space after it, so this also shows that nothing
    // follows the second event.
    EXPECT_EQ(nlohmann::json::parse(text.substr(newline + 1))["params"]["total"], 3);
}

}  // namespace
