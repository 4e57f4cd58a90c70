// The bot's headless run with the online services configured: start-up waits for the network
// on the wall clock without spending frames, then goes on with the fixed step, so the same seed
// gives the same report with the services answering, off, silent or refusing. The services are
// real loopback servers: the leaderboard service started from the test, and a small server for
// the connectivity page, the remote configuration and the analytics collector.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "TempDir.h"
#include "app/Game.h"
#include "app/RunOptions.h"
#include "economy/storage/DataManager.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "support/EngineTest.h"
#include "support/LocalHttpServer.h"

using Core::Storage::DataManager;
using namespace std::chrono_literals;

namespace {

struct Addresses {
    std::string connectivity, remoteConfig, collector, leaderboard;
};

class ServicesRunTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedTimeout_ = DataManager::connectivityTimeout;
        savedDeadline_ = DataManager::remoteConfigDeadline;
        engine::Debug::SetSink([this](engine::LogLevel, const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            log_.push_back(line);
        });
    }
    void TearDown() override {
        // Nothing still on its way may reach a later test.
        server_.reset();
        service_.reset();
        engine::Http::WaitForAll();
        engine::MainThreadQueue::Global().Drain();
        DataManager::connectivityTimeout = savedTimeout_;
        DataManager::remoteConfigDeadline = savedDeadline_;
        EngineTest::TearDown();
    }

    /// The leaderboard service on a free loopback port; returns its base address.
    std::string StartLeaderboard() {
        const auto log = dir_.path() / "service.log";
        service_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{PONDLET_LEADERBOARD_BINARY, "--port", "0", "--data-dir",
                                     (dir_.path() / "service").string()},
            log);
        const std::string text = ChildProcess::WaitForText(log, "listening on");
        std::smatch port;
        EXPECT_TRUE(std::regex_search(text, port, std::regex("127\\.0\\.0\\.1:([0-9]+)")))
            << "the service did not start: " << text;
        return "http://127.0.0.1:" + std::string(port[1]);
    }

    /// The small server, each of its routes answering `route`.
    LocalHttpServer& StartServer(const LocalHttpServer::Route& ping,
                                 const LocalHttpServer::Route& config,
                                 const LocalHttpServer::Route& collect) {
        server_ = std::make_unique<LocalHttpServer>();
        server_->SetRoute("/generate_204", ping);
        server_->SetRoute("/config/pondlet", config);
        server_->SetRoute("/collect", collect);
        return *server_;
    }
    Addresses OnServer(const std::string& leaderboard) const {
        return {server_->Url("/generate_204"), server_->Url("/config/pondlet?key=K3Y"),
                server_->Url("/collect"), leaderboard};
    }

    /// One headless bot run of level 3 with seed 7 in a fresh data folder; returns its report.
    nlohmann::json Play(const std::string& name, const Addresses& a) {
        const auto config = dir_.path() / (name + "-services.json");
        std::ofstream(config) << nlohmann::json{
            {"connectivityCheckUrl", a.connectivity},
            {"remoteConfigUrl", a.remoteConfig},
            {"analyticsCollectorUrl", a.collector},
            {"leaderboardBaseUrl",
             a.leaderboard}}.dump();
        RunOptions o;
        o.headless = true;
        o.autoplay = true;
        o.level = 3;
        o.seed = 7;
        o.seedGiven = true;
        o.config = config.string();
        o.report = (dir_.path() / (name + ".json")).string();
        o.dataDir = (dir_.path() / name).string();
        EXPECT_EQ(Game::Run(o), 0);
        std::ifstream in(o.report);
        return nlohmann::json::parse(in, nullptr, false);
    }
    nlohmann::json PlayOffline() { return Play("off", {}); }

    std::vector<std::string> LogLines() {
        std::lock_guard<std::mutex> lock(logMutex_);
        return log_;
    }
    /// Log lines that show more of a request's address than its scheme, host and port.
    std::vector<std::string> LinesWithAPath() {
        std::vector<std::string> found;
        for (const std::string& line : LogLines())
            for (const char* part : {"/generate_204", "/config", "K3Y", "/collect", "/api/"})
                if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }

    TempDir dir_;
    std::unique_ptr<ChildProcess> service_;
    std::unique_ptr<LocalHttpServer> server_;

  private:
    std::chrono::milliseconds savedTimeout_{}, savedDeadline_{};
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

bool Decided(const nlohmann::json& report) {
    return report.is_object() &&
           (report.value("state", "") == "Win" || report.value("state", "") == "GameOver");
}

int RequestsTo(const LocalHttpServer& server, const std::string& path) {
    int n = 0;
    for (const auto& r : server.Requests())
        n += r.path == path;
    return n;
}

TEST_F(ServicesRunTest, TwoRunsWithTheServicesOnAndOneWithThemOffGiveTheSameReport) {
    // The remote configuration holds the built-in values: nothing the services say changes
    // the play, so no field of the report may differ.
    StartServer(LocalHttpServer::Route(204, ""),
                LocalHttpServer::Route(200, R"({"max_intersclicked_perday": "2"})"),
                LocalHttpServer::Route(200, "{}"));
    const Addresses on = OnServer(StartLeaderboard());
    const nlohmann::json first = Play("first", on);
    const nlohmann::json second = Play("second", on);
    const nlohmann::json off = PlayOffline();

    ASSERT_TRUE(Decided(off)) << off.dump(2);
    EXPECT_EQ(first, off) << "services on:\n" << first.dump(2) << "\noff:\n" << off.dump(2);
    EXPECT_EQ(second, off) << "services on:\n" << second.dump(2) << "\noff:\n" << off.dump(2);
    // The services were really asked, in both runs with them on.
    EXPECT_EQ(RequestsTo(*server_, "/generate_204"), 2);
    EXPECT_EQ(RequestsTo(*server_, "/config/pondlet"), 2);
    EXPECT_GT(RequestsTo(*server_, "/collect"), 0);
    for (const char* run : {"first", "second"}) {
        std::ifstream user(dir_.path() / run / "Data_LeaderBoardUser.dat");
        const auto stored = nlohmann::json::parse(user, nullptr, false);
        EXPECT_TRUE(stored.is_object() && !stored["data"]["user"].value("token", "").empty())
            << run << ": the leaderboard did not register the player";
    }
    EXPECT_EQ(LinesWithAPath(), std::vector<std::string>{});
}

struct SilentCase {
    const char* name;
    bool refuse;  ///< nobody listens; else every request is held without an answer
};

class SilentServicesTest : public ServicesRunTest,
                           public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentServicesTest, TheGameStartsWithinTheDeadlineAndPlaysAsOffline) {
    DataManager::connectivityTimeout = 300ms;
    DataManager::remoteConfigDeadline = 300ms;
    const nlohmann::json off = PlayOffline();
    Addresses silent;
    if (GetParam().refuse) {
        const std::string nobody =
            "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort());
        silent = {nobody + "/generate_204", nobody + "/config/pondlet?key=K3Y", nobody + "/collect",
                  nobody};
    } else {
        // Held far past every deadline: the server cuts them short when the test ends.
        const auto never = LocalHttpServer::Route(200, "{}").After(10min);
        StartServer(never, never, never);
        server_->SetRoute("/api/v1/gamesdk/user", never);
        silent = OnServer(server_->Url(""));
    }
    const nlohmann::json run = Play("silent", silent);

    ASSERT_TRUE(Decided(off)) << off.dump(2);
    if (!GetParam().refuse) {
        EXPECT_EQ(RequestsTo(*server_, "/generate_204"), 1);
    }
    // Not a frame more: the waits ended at their deadlines, on the wall clock.
    EXPECT_EQ(run, off) << "silent services:\n" << run.dump(2) << "\noff:\n" << off.dump(2);
    EXPECT_EQ(LinesWithAPath(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Servers, SilentServicesTest,
                         ::testing::Values(SilentCase{"NeverAnswer", false},
                                           SilentCase{"Refuse", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
