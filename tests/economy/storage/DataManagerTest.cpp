/*
 * Starts, stops and restarts the data manager over record files and checks what ends up in memory
 * and on disk. A launch runs frames until the records are loaded and then one more for the queued
 * saves; quitting clears the world, so the next launch knows only what the files hold. Changes to
 * a record queue a save, which waits for a frame, a drain, a pause or a quit. The online tests put
 * a connectivity check and a wait for remote tuning before the load, with a local server and a
 * fake service giving the answers.
 */
#include "economy/storage/DataManager.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/AnalyticsController.h"
#include "ads/IAnalyticsController.h"
#include "ads/PlatformProxy.h"
#include "economy/storage/StorageTest.h"
#include "engine/World.h"
#include "support/LocalHttpServer.h"
#include "support/PlatformServices.h"

using namespace Core::Storage;
using Core::Platform::AdsBase::Scripts::AnalyticsController;
using Core::Platform::IPlatformBase::IAnalyticsController;
using Core::Platform::IPlatformBase::PlatformProxy;
using namespace std::chrono_literals;

namespace {

class DataManagerTest : public StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        services.emplace();
    }
    void TearDown() override {
        StorageTest::TearDown();
        // Released after the base teardown, so the services are still there while it runs.
        services.reset();
    }

    /// Runs frames until `done` holds or `limit` of real time has passed.
    static bool FramesUntil(const std::function<bool()>& done,
                            std::chrono::milliseconds limit = 3000ms) {
        // Real time from the steady clock, because the tests replace the game's own clock, which
        // may stand still.
        const auto end = std::chrono::steady_clock::now() + limit;
        // The condition is tested before the limit, so one that already holds returns true without
        // running a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            // Leaves real time for work on other threads, such as the connectivity request; frames
            // alone would only spin.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    /// A start of the game: managers created, records loaded, queued saves written.
    DataManager* Launch() {
        DataManager* manager = StartManagers();
        // On a timeout this records a failure but still returns the manager, so the checks in the
        // calling test run as well.
        EXPECT_TRUE(FramesUntil([&] { return manager->IsLoaded(); }));
        Frames(1);
        return manager;
    }

    // Destroys the game objects but leaves the files, so the following Launch acts as a new start
    // of the process. Saves still pending are written on the way.
    static void Quit() { engine::World::Get().ClearAll(); }

    // Optional so that the services begin in SetUp and end in TearDown, not with the fixture
    // object.
    std::optional<PlatformServicesForTest> services;
};

TEST_F(DataManagerTest, FirstStartPlaysWithTheDefaultsAndWritesTheStartRecords) {
    DataManager* m = Launch();
    EXPECT_DOUBLE_EQ(m->User.Coins, 1000.0);
    EXPECT_DOUBLE_EQ(m->User.CoinsWeek, 1000.0);
    EXPECT_EQ(m->UserInventory.HeartCounter, 5);
    for (int counter :
         {m->UserInventory.HammerItemCounter, m->UserInventory.MoreMoveItemCounter,
          m->UserInventory.FlowerBoosterCounter, m->UserInventory.MulticolorBoosterCounter,
          m->UserInventory.SpiralBoosterCounter})
        EXPECT_EQ(counter, 1);
    EXPECT_EQ(ReadJson("Data_Common.dat")["Launched"], 1);
    EXPECT_TRUE(Exists("Data_AdsRemoteConfigData.dat"));

    Quit();
    SetNow({2025, 3, 7, 22, 30, 0});  // later the same day
    m = Launch();
    // Can only be 2 if the count of the first start was read back from disk, as the first manager
    // is gone.
    EXPECT_EQ(m->Common.Launched, 2);
    EXPECT_EQ(ReadJson("Data_Common.dat")["Launched"], 2);
}

TEST_F(DataManagerTest, UnparsableRecordIsKeptAsideAndItsDefaultsArePlayed) {
    // Cut off in the middle of a key. The heart count of 2 is legible in it, but a text that does
    // not parse as a whole is not used at all.
    WriteFile("Data_UserInventory.dat", R"({"HeartCounter":2,"HammerItemCoun)");
    DataManager* m = Launch();
    EXPECT_EQ(m->UserInventory.HeartCounter, 5);
    const auto aside = FilesStartingWith("Data_UserInventory.dat.bad-");
    // Only the beginning of the name is fixed, so the file is found by prefix, and there must be
    // exactly one before it is indexed.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), R"({"HeartCounter":2,"HammerItemCoun)");
}

TEST_F(DataManagerTest, PartlyReadRecordIsWrittenBackSoTheNextStartKeepsIt) {
    // Valid JSON with one field of the wrong type: the score is a string. Only that field falls
    // back to its default, and the other two are kept.
    const std::string text = R"({"Level":8,"TotalScore":"12345","GameWon":7})";
    WriteFile("Data_UserPlaying.dat", text);
    DataManager* m = Launch();
    EXPECT_EQ(m->UserPlaying.Level, 8);
    EXPECT_DOUBLE_EQ(m->UserPlaying.TotalScore, 0.0);
    Quit();

    // The second start must find a file that reads without trouble, which it does only if the
    // first wrote the repaired record back.
    m = Launch();
    EXPECT_EQ(m->UserPlaying.Level, 8);
    EXPECT_EQ(m->UserPlaying.GameWon, 7);
    const auto aside = FilesStartingWith("Data_UserPlaying.dat.bad-");
    ASSERT_EQ(aside.size(), 1u);  // kept once, at the first start
    EXPECT_EQ(ReadFile(aside[0]), text);
}

TEST_F(DataManagerTest, ChangeBeforeTheLoadDoesNotOverwriteTheStoredRecord) {
    WriteFile("Data_User.dat", R"({"Name":"Ann","Coins":5000,"CoinsWeek":5000})");
    DataManager* m = StartManagers();
    // If this change were saved, 1001 would replace the 5000 coins on disk before anyone had read
    // them.
    m->User.UpdateCoins(1);  // on the defaults: 1001
    m->GameRemoteConfig.MaxLevel = 150;
    DataManager::Save(m->GameRemoteConfig);  // the tuning may be stored before the load
    ASSERT_TRUE(FramesUntil([&] { return m->IsLoaded(); }));
    Frames(1);
    // The load also replaces the early change in memory, so the result is 5000, not 5001.
    EXPECT_DOUBLE_EQ(m->User.Coins, 5000.0);
    EXPECT_DOUBLE_EQ(ReadJson("Data_User.dat")["Coins"].get<double>(), 5000.0);
    EXPECT_EQ(
        LogsContaining("User changed before the records were loaded", engine::LogLevel::Warning),
        1);
    // The tuning set before the load survives it, unlike the change to the user's record.
    EXPECT_EQ(m->GameRemoteConfig.MaxLevel, 150);
    EXPECT_EQ(ReadJson("Data_GameRemoteConfig.dat")["MaxLevel"], 150);

    m->User.UpdateCoins(1);  // after the load, saves go through
    // Runs the queued actions at once, without a frame.
    MainThreadManager::Drain();
    EXPECT_DOUBLE_EQ(ReadJson("Data_User.dat")["Coins"].get<double>(), 5001.0);
}

TEST_F(DataManagerTest, TemporariesOfAnInterruptedSaveAreRemovedAtTheNextStart) {
    // Beyond the kernel's largest process number: a writer that is surely gone.
    const std::string gone = ".tmp-99999999-0";
    // The number in the name is that of the writing process. This one is alive, so its temporary
    // may belong to a save in progress and must stay.
    const std::string mine = ".tmp-" + std::to_string(::getpid()) + "-0";
    WriteFile("Data_User.dat", R"({"Coins":5000})");
    // Half a record, as a save cut short would leave it. The complete file beside it is the one
    // that counts.
    WriteFile("Data_User.dat" + gone, R"({"Coins":50)");
    WriteFile("Data_Settings.dat" + gone, "");
    WriteFile("Data_Spinner.dat" + mine, "{}");
    // The writer is gone here too, but the name is not that of a record, so the cleanup must leave
    // it alone.
    WriteFile("notes.txt" + gone, "not ours");
    DataManager* m = Launch();
    EXPECT_DOUBLE_EQ(m->User.Coins, 5000.0);
    EXPECT_FALSE(Exists("Data_User.dat" + gone));
    EXPECT_FALSE(Exists("Data_Settings.dat" + gone));
    EXPECT_TRUE(Exists("Data_Spinner.dat" + mine));
    EXPECT_TRUE(Exists("notes.txt" + gone));
}

TEST_F(DataManagerTest, StoredTuningWinsOverTheBuiltInDefaults) {
    WriteFile("Data_GameRemoteConfig.dat", R"({"DefaultCoins":2500,"MaxHeart":7})");
    DataManager* m = Launch();
    // There is no user record on disk, so its start values are taken from the tuning. This works
    // only if the tuning is read before the other records.
    EXPECT_DOUBLE_EQ(m->User.Coins, 2500.0);
    EXPECT_EQ(m->UserInventory.HeartCounter, 7);
}

struct DayCase {
    const char* name;
    LocalDateTime returnAt;
    // Expected day of the reward round. It also tells the test whether the claim still stands: day
    // 1 means no new day has begun since the claim.
    int dailyDay;
    // Either 1, the view from before the quit, or 0 after a reset. The expected number of free
    // spins is derived from it too.
    int shopCoinsAds;
    std::string lastLoggedIn;
};

class NewDayTest : public DataManagerTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(NewDayTest, ResetsOncePerNewDay) {
    const DayCase& c = GetParam();
    DataManager* m = Launch();  // 3/7/2025 10:00
    // Each of these three calls changes something that a new day resets, so a reset that skipped
    // one of the records would show.
    m->DailyReward.ClaimReward();
    m->ShopInventory.ViewCoinsAds();
    m->Spinner.ViewAds();
    Quit();

    SetNow(c.returnAt);
    m = Launch();
    EXPECT_EQ(m->DailyReward.CurrentDayCounterInRound, c.dailyDay);
    EXPECT_EQ(m->DailyReward.IsClaimToDay, c.dailyDay == 1);
    EXPECT_EQ(m->ShopInventory.CoinsAdsViewed, c.shopCoinsAds);
    // The viewed ad left 2 free spins; a new day sets them back to 1.
    EXPECT_EQ(m->Spinner.FreeSpinCounter, c.shopCoinsAds == 0 ? 1 : 2);
    EXPECT_EQ(m->Common.LastDateLoggedIn, c.lastLoggedIn);
    EXPECT_EQ(m->Common.Launched, 2);
}

// Three days away move the reward round on by one day, not three, and store the new day as
// midnight. A clock turned back counts as no new day and keeps the later date, so turning it
// forward again to that day brings no second reset.
INSTANTIATE_TEST_SUITE_P(
    Returns, NewDayTest,
    ::testing::Values(
        DayCase{"SameDay", {2025, 3, 7, 23, 0, 0}, 1, 1, "3/7/2025 10:00:00 AM"},
        DayCase{"ThreeDaysLater", {2025, 3, 10, 9, 0, 0}, 2, 0, "3/10/2025 12:00:00 AM"},
        DayCase{"ClockTurnedBack", {2025, 3, 5, 9, 0, 0}, 1, 1, "3/7/2025 10:00:00 AM"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerTest, UnreadableLogInDateIsReplacedWithoutAReset) {
    // An empty date can't be compared with today. It is replaced by the current time, and the
    // reward round stays at day 4 where a new day would have moved it.
    WriteFile("Data_Common.dat", R"({"LastDateLoggedIn":"","Launched":3})");
    WriteFile("Data_DailyReward.dat", R"({"CurrentDayCounterInRound":4})");
    DataManager* m = Launch();
    EXPECT_EQ(m->Common.LastDateLoggedIn, "3/7/2025 10:00:00 AM");
    EXPECT_EQ(m->DailyReward.CurrentDayCounterInRound, 4);
    EXPECT_EQ(m->Common.Launched, 4);
}

TEST_F(DataManagerTest, QueuedSaveWritesTheRecordAsItIsWhenItRuns) {
    DataManager* m = Launch();
    m->User.UpdateCoins(5);
    m->User.UpdateCoins(7);
    EXPECT_FALSE(Exists("Data_User.dat"));  // nothing is written on the caller's turn
    // Counted before the drain because the launch may have logged lines about this file already;
    // only the difference belongs to the save.
    const int before = LogsContaining("Data_User.dat");
    MainThreadManager::Drain();
    // 1000 + 5 + 7. The save takes the record's state when it runs, so the first one queued
    // already includes both changes.
    EXPECT_DOUBLE_EQ(ReadJson("Data_User.dat")["Coins"].get<double>(), 1012.0);
    EXPECT_EQ(LogsContaining("Data_User.dat") - before, 1);  // one write for both changes
}

TEST_F(DataManagerTest, SavingACopyWritesNothing) {
    DataManager* m = Launch();
    Core::Storage::User copy = m->User;
    // The change asks for a save by itself, as on the real record, but the copy is not the record
    // the manager holds. It must be refused with a warning, or the copy's 1500 coins would reach
    // the player's file.
    copy.UpdateCoins(500);
    MainThreadManager::Drain();
    EXPECT_FALSE(Exists("Data_User.dat"));
    EXPECT_EQ(LogsContaining("a copy of User", engine::LogLevel::Warning), 1);
}

TEST_F(DataManagerTest, FailingWriteIsLoggedAndTheNextActionsStillRun) {
    DataManager* m = Launch();
    // A directory with the record's name makes the write fail.
    std::filesystem::create_directory(PathOf("Data_User.dat"));
    m->User.UpdateCoins(5);
    m->Settings.ToggleMusicSoundStatus();
    MainThreadManager::Drain();
    EXPECT_EQ(LogsContaining("User not saved", engine::LogLevel::Error), 1);
    // Queued after the failing save in the same drain, so its being written shows that one failure
    // does not stop the queue.
    EXPECT_FALSE(ReadJson("Data_Settings.dat")["IsMusicSoundOn"].get<bool>());
    EXPECT_DOUBLE_EQ(m->User.Coins, 1005.0);

    std::filesystem::remove(PathOf("Data_User.dat"));
    m->User.UpdateCoins(1);  // the next save rewrites the whole record
    MainThreadManager::Drain();
    // 1005 + 1. The 5 coins that could not be written were kept in memory and reach the disk with
    // this save.
    EXPECT_DOUBLE_EQ(ReadJson("Data_User.dat")["Coins"].get<double>(), 1006.0);
}

TEST_F(DataManagerTest, PendingSavesAreWrittenOnPauseAndOnQuit) {
    DataManager* m = Launch();
    m->User.UpdateCoins(5);
    // No frame or drain follows, so the pause itself has to write what is pending; the application
    // may not get another turn after it.
    m->OnApplicationPause(true);
    EXPECT_DOUBLE_EQ(ReadJson("Data_User.dat")["Coins"].get<double>(), 1005.0);

    m->User.UpdateCoins(5);
    m->OnApplicationQuit();
    EXPECT_DOUBLE_EQ(ReadJson("Data_User.dat")["Coins"].get<double>(), 1010.0);

    m->User.UpdateCoins(5);
    // The third way out: the world is cleared without a quit notice, and the manager still writes
    // its pending save as it goes.
    Quit();
    EXPECT_DOUBLE_EQ(ReadJson("Data_User.dat")["Coins"].get<double>(), 1015.0);
}

TEST_F(DataManagerTest, SecondManagerDestroysItselfAndLoadsNothing) {
    DataManager* first = Launch();
    first->User.UpdateCoins(100);
    auto* second = engine::GameObject::Create("Duplicate")->AddComponent<DataManager>();
    // A checked reference, which turns false once the object is destroyed. The plain pointer to
    // the component could not be tested after that.
    engine::Ref<engine::GameObject> duplicate = second->gameObject();
    Frames(2);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(DataManager::Instance, first);
    // A second load would have raised the count to 2 and put the coins back to what the file held.
    EXPECT_EQ(first->Common.Launched, 1);
    EXPECT_DOUBLE_EQ(first->User.Coins, 1100.0);
}

TEST_F(DataManagerTest, AfterLoadCallbacksRunOnceTheRecordsAreLoaded) {
    DataManager* m = StartManagers();
    std::vector<int> launchedSeen;
    m->AddAfterLoadDataCallbacks([&] { launchedSeen.push_back(m->Common.Launched); });
    // Registering must not run the callback while the records still hold their defaults.
    EXPECT_TRUE(launchedSeen.empty());
    ASSERT_TRUE(FramesUntil([&] { return m->IsLoaded(); }));
    int late = 0;
    // Registered when the load is already over, so it has no later event to wait for; it must
    // still run, and only once.
    m->AddAfterLoadDataCallbacks([&] { ++late; });
    Frames(3);
    // One entry shows a single call, and its value of 1 shows that this start had already been
    // counted when the callback ran.
    EXPECT_EQ(launchedSeen, (std::vector<int>{1}));
    EXPECT_EQ(late, 1);
}

// A remote-configuration service under the test's control; its answers come on its own thread.
class FakeAnalytics : public IAnalyticsController {
  public:
    // Destroying a thread that is still joinable ends the program, and the threads use members of
    // this object, so they must finish first.
    ~FakeAnalytics() override { Join(); }
    void TrackCustomEvent(const std::string&) override {}
    int GetConfigIntValue(const std::string&, int defaultValue) override { return defaultValue; }
    std::string GetConfigStringValue(const std::string& name,
                                     const std::string& defaultValue) override {
        // The caller may be on another thread than the test that changes the map, so both sides
        // take this lock.
        std::lock_guard<std::mutex> lock(mutex);
        auto it = values.find(name);
        return it == values.end() ? defaultValue : it->second;
    }
    bool CheckFetchComplete() override { return settled; }
    void CheckDependenciesAsync(std::function<void(bool)> done) override {
        ++dependencyChecks;
        // Answers from a new thread, so the manager has to bring the result back to the main
        // thread by itself. The callback is captured by copy because the parameter is gone before
        // the thread ends.
        threads.emplace_back([this, done] { done(available); });
    }
    void Join() {
        for (auto& t : threads)
            t.join();
        // Emptied after joining, so a second call, such as the one from the destructor, does not
        // join the same threads again.
        threads.clear();
    }

    std::mutex mutex;
    std::map<std::string, std::string> values;
    // Atomic because these flags can be set by the test while another thread reads them.
    std::atomic<bool> settled{false};
    std::atomic<bool> available{true};
    int dependencyChecks = 0;
    std::vector<std::thread> threads;
};

class OnlineStartTest : public DataManagerTest {
  protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        server.SetRoute("/ping", 200, "ok");
        Core::Config::ServiceSettings settings;
        // Sends the connectivity check to the local server, so the online path does not depend on
        // a real network.
        settings.connectivityCheckUrl = server.Url("/ping");
        Core::Config::ServiceSettings::Set(settings);
        PlatformProxy::getInstance()->SetAnalyticsController(&analytics);
        // Both limits are static and would carry over into other tests, so they are kept here and
        // put back in TearDown.
        savedDeadline_ = DataManager::remoteConfigDeadline;
        savedTimeout_ = DataManager::connectivityTimeout;
    }
    void TearDown() override {
        // First of all, since an answer still on its way calls back into a manager that the rest
        // of the teardown takes down.
        analytics.Join();
        DataManager::remoteConfigDeadline = savedDeadline_;
        DataManager::connectivityTimeout = savedTimeout_;
        DataManagerTest::TearDown();
    }

    /// Starts and waits until the connectivity check has answered and the wait for the remote
    /// configuration has begun.
    DataManager* StartOnline() {
        DataManager* m = StartManagers();
        // The single request is the connectivity check. The frames after it let the manager take
        // up the answer.
        EXPECT_TRUE(FramesUntil([&] { return server.Requests().size() == 1; }));
        Frames(3);
        return m;
    }

  public:
    void Activate() {
        // Set before the callback is invoked, so whoever reacts to it and asks whether the fetch
        // is complete gets yes.
        analytics.settled = true;
        AnalyticsController::CallBackFetchComplete.Invoke(true);
    }

    LocalHttpServer server;
    FakeAnalytics analytics;

  private:
    std::chrono::milliseconds savedDeadline_{}, savedTimeout_{};
};

TEST_F(OnlineStartTest, ActivatedTuningIsReadOnTheMainThreadBeforeTheRecordsLoad) {
    analytics.values[DataManager::TuningKey] = R"({"DefaultCoins":3000,"MaxHeart":6})";
    DataManager* m = StartOnline();
    EXPECT_FALSE(m->IsLoaded());  // still waiting for the remote configuration

    Activate();
    // Joining proves that the answer has been given. If the defaults are still in place now, the
    // answer was only passed on to the main thread.
    analytics.Join();  // the service has answered, on its own thread
    EXPECT_DOUBLE_EQ(m->GameRemoteConfig.DefaultCoins, 1000.0);  // not applied from there
    EXPECT_FALSE(m->IsLoaded());

    // One frame does both, in this order: it applies the tuning and then loads the records, whose
    // start values come from it.
    Frames(1);
    ASSERT_TRUE(m->IsLoaded());
    EXPECT_DOUBLE_EQ(m->User.Coins, 3000.0);
    EXPECT_EQ(m->UserInventory.HeartCounter, 6);
    Frames(1);
    EXPECT_DOUBLE_EQ(ReadJson("Data_GameRemoteConfig.dat")["DefaultCoins"].get<double>(), 3000.0);
    EXPECT_EQ(ReadJson("Data_Common.dat")["Launched"], 1);
}

TEST_F(OnlineStartTest, LaterActivationOnlyAppliesAndSavesTheTuning) {
    DataManager* m = StartOnline();
    int loads = 0;
    m->AddAfterLoadDataCallbacks([&] { ++loads; });
    Activate();
    ASSERT_TRUE(FramesUntil([&] { return m->IsLoaded(); }));
    m->User.UpdateCoins(50);

    {
        // The earlier activation's thread may still be reading the values.
        std::lock_guard<std::mutex> lock(analytics.mutex);
        analytics.values[DataManager::TuningKey] = R"({"MaxLevel":150})";
    }
    Activate();
    analytics.Join();
    Frames(2);
    EXPECT_EQ(m->GameRemoteConfig.MaxLevel, 150);
    EXPECT_EQ(ReadJson("Data_GameRemoteConfig.dat")["MaxLevel"], 150);
    EXPECT_EQ(loads, 1);
    // A second load would count another launch.
    EXPECT_EQ(m->Common.Launched, 1);
    EXPECT_DOUBLE_EQ(m->User.Coins, 1050.0);  // the records were not read again
}

struct SettleCase {
    const char* name;
    std::function<void(OnlineStartTest&)> happen;
    // Shows whether the remote tuning was used: 3000 if it was applied, 1000 if the built-in
    // default stayed.
    double coins;
};

class RemoteSettleTest : public OnlineStartTest,
                         public ::testing::WithParamInterface<SettleCase> {};

TEST_P(RemoteSettleTest, RecordsLoadExactlyOnce) {
    const SettleCase& c = GetParam();
    // Offered in every case, so a result of 1000 means the tuning was left out, not that there was
    // none.
    analytics.values[DataManager::TuningKey] = R"({"DefaultCoins":3000})";
    DataManager::remoteConfigDeadline = 150ms;
    DataManager* m = StartOnline();
    int loads = 0;
    m->AddAfterLoadDataCallbacks([&] { ++loads; });
    c.happen(*this);
    ASSERT_TRUE(FramesUntil([&] { return m->IsLoaded(); }));
    // Longer than the 150 ms deadline. If the deadline still fired after another outcome had led
    // to the load, it would show as a second load.
    std::this_thread::sleep_for(200ms);  // past the deadline as well
    Frames(3);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(m->Common.Launched, 1);
    EXPECT_DOUBLE_EQ(m->User.Coins, c.coins);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RemoteSettleTest,
    ::testing::Values(SettleCase{"Activated", [](OnlineStartTest& t) { t.Activate(); }, 3000},
                      SettleCase{"ActivatedButServiceUnavailable",
                                 [](OnlineStartTest& t) {
                                     // The activation is announced, but the service then reports
                                     // itself unavailable, so its values must not be read.
                                     t.analytics.available = false;
                                     t.Activate();
                                 },
                                 1000},
                      SettleCase{"FetchEndedWithoutActivation",
                                 [](OnlineStartTest& t) { t.analytics.settled = true; }, 1000},
                      SettleCase{"NoAnswerBeforeTheDeadline", [](OnlineStartTest&) {}, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnlineStartTest, ConnectivityTimeoutTakesTheOfflinePath) {
    LocalHttpServer::Route late;
    late.body = "late";
    // Longer than the 2 s that the test waits for the load, so the load can't have been started by
    // this late answer.
    late.delay = 5s;
    server.SetRoute("/ping", late);
    DataManager::connectivityTimeout = 100ms;
    DataManager* m = StartManagers();
    ASSERT_TRUE(FramesUntil([&] { return m->IsLoaded(); }, 2000ms));
    // The remote service was not asked at all, which tells this path from an online start that ran
    // into its deadline.
    EXPECT_EQ(analytics.dependencyChecks, 0);
    EXPECT_EQ(m->Common.Launched, 1);
}

TEST_F(OnlineStartTest, UnreachableConnectivityPageTakesTheOfflinePath) {
    Core::Config::ServiceSettings settings;
    // Nothing listens on this port, so the connection fails instead of running into the timeout.
    // The records must load after that failure too.
    settings.connectivityCheckUrl =
        "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/ping";
    Core::Config::ServiceSettings::Set(settings);
    DataManager* m = StartManagers();
    ASSERT_TRUE(FramesUntil([&] { return m->IsLoaded(); }));
    EXPECT_EQ(m->Common.Launched, 1);
}

}  // namespace
