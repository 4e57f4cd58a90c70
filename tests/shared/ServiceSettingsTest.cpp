/*
 * Checks how service addresses are combined from two sources: the asset Settings/Services.json and
 * an optional config file given to SetConfigFile, whose keys win. Tests write the asset, name the
 * config file if they need one, and read the result through Current(). The sources fail
 * differently: a bad config file throws an AssetError, while a broken asset is logged and leaves
 * the values empty.
 */
#include "shared/ServiceSettings.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/EngineTest.h"

using Core::Config::ServiceSettings;

namespace {

class ServiceSettingsTest : public EngineTest {
  protected:
    void TearDown() override {
        // The overload taking an error code does not throw, which matters for tests that never
        // created a config file and leave the path empty.
        std::error_code ec;
        std::filesystem::remove(override_, ec);
        EngineTest::TearDown();
    }
    // Writes the text to a temporary file and returns its path. The process id in the name keeps
    // test processes running side by side apart. The unnamed stream closes at the end of its
    // statement, so the text is on disk before the path is used.
    std::filesystem::path Override(const std::string& text) {
        override_ = std::filesystem::temp_directory_path() /
                    ("pondlet-config-" + std::to_string(::getpid()) + ".json");
        std::ofstream(override_) << text;
        return override_;
    }
    std::filesystem::path override_;
};

TEST_F(ServiceSettingsTest, ShippedFileLeavesEveryRemoteServiceOffAndTheLeaderboardOnLoopback) {
    const ServiceSettings s = ServiceSettings::Current();
    EXPECT_EQ(s.connectivityCheckUrl, "");
    EXPECT_EQ(s.remoteConfigUrl, "");
    EXPECT_EQ(s.analyticsCollectorUrl, "");
    // The service play.sh starts beside the game; nothing leaves the machine.
    EXPECT_EQ(s.leaderboardBaseUrl, "http://127.0.0.1:29371");
}

TEST_F(ServiceSettingsTest, ConfigFileReplacesOnlyTheKeysItHolds) {
    WriteAsset("Settings/Services.json",
               R"({"storePageUrl":"https://store.test/p","remoteConfigUrl":"http://a.test/c"})");
    ServiceSettings::SetConfigFile(Override(R"({"remoteConfigUrl":"http://b.test/c"})"));
    const ServiceSettings s = ServiceSettings::Current();
    // Both sources hold this key and the config file's value wins; storePageUrl is only in the
    // asset and survives.
    EXPECT_EQ(s.remoteConfigUrl, "http://b.test/c");
    EXPECT_EQ(s.storePageUrl, "https://store.test/p");
}

// The field is empty where the fault lies in the file as a whole and not in one key.
struct BadCase {
    const char* name;
    std::string text;
    std::string field;
};

class BadConfigTest : public ServiceSettingsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadConfigTest, NamesTheFileAndFieldAndChangesNothing) {
    WriteAsset("Settings/Services.json", R"({"remoteConfigUrl":"http://a.test/c"})");
    const auto file = Override(GetParam().text);
    try {
        ServiceSettings::SetConfigFile(file);
        FAIL() << "accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), file.string());
        EXPECT_EQ(e.field(), GetParam().field);
    }
    // A refused config file replaces nothing, so the asset's address is still in force.
    EXPECT_EQ(ServiceSettings::Current().remoteConfigUrl, "http://a.test/c");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadConfigTest,
    ::testing::Values(BadCase{"NotJson", "{remoteConfigUrl:", ""},
                      BadCase{"NotAnObject", R"(["http://b.test"])", ""},
                      BadCase{"NotText", R"({"leaderboardBaseUrl":"x","remoteConfigUrl":5})",
                              "remoteConfigUrl"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceSettingsTest, MissingConfigFileIsAnError) {
    EXPECT_THROW(ServiceSettings::SetConfigFile("/nonexistent/pondlet.json"), engine::AssetError);
}

TEST_F(ServiceSettingsTest, BrokenShippedFileIsLoggedAndLeavesEverythingOff) {
    WriteAsset("Settings/Services.json", "{broken");
    std::string logged;
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& m) { logged += m; });
    EXPECT_EQ(ServiceSettings::Current().storePageUrl, "");
    // Resets the sink before the local string it refers to goes out of scope.
    engine::Debug::SetSink({});
    EXPECT_NE(logged.find("Services.json"), std::string::npos);
}

}  // namespace
