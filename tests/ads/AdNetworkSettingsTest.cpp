/*
 * Checks that a config file overlays the ad network settings key by key, and that a value which
 * does not fit is refused with an error naming the file and the field. A test writes a small JSON
 * file, passes it to SetConfigFile and reads the result through Current. The settings are shared
 * by the whole process, so they are reset after each test.
 */
#include "ads/AdNetworkSettings.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "support/EngineTest.h"

using Core::Platform::AdsBase::Scripts::AdNetworkSettings;

namespace {

class AdNetworkSettingsTest : public EngineTest {
  protected:
    void TearDown() override {
        AdNetworkSettings::Reset();
        // With an error code the removal does not throw, so a file that is already gone cannot
        // break the teardown.
        std::error_code ec;
        std::filesystem::remove(config_, ec);
        EngineTest::TearDown();
    }
    std::filesystem::path Config(const std::string& adNetwork) {
        // The process id keeps test processes running side by side from overwriting each other's
        // file.
        config_ = std::filesystem::temp_directory_path() /
                  ("pondlet-adnetwork-" + std::to_string(::getpid()) + ".json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed out.
        std::ofstream(config_) << R"({"adNetwork": )" + adNetwork + "}";
        return config_;
    }
    std::filesystem::path config_;
};

TEST_F(AdNetworkSettingsTest, ConfigFileReplacesOnlyTheKeysItHolds) {
    AdNetworkSettings::SetConfigFile(Config(R"({"latencyMs": 0, "seed": 7, "fill": 1.0})"));
    const AdNetworkSettings s = AdNetworkSettings::Current();
    EXPECT_EQ(s.latencyMs, 0);
    EXPECT_EQ(s.seed, 7u);
    EXPECT_EQ(s.fill, 1.0);
    EXPECT_EQ(s.interstitialSeconds, 5.0f);  // the shipped file's
}

struct BadValue {
    const char* name;
    const char* adNetwork;
    const char* field;
};

class AdNetworkBadValueTest : public AdNetworkSettingsTest,
                              public ::testing::WithParamInterface<BadValue> {};

// Each was undefined to convert before it was refused.
TEST_P(AdNetworkBadValueTest, IsRefusedNamingTheFileAndTheField) {
    const auto file = Config(GetParam().adNetwork);
    const AdNetworkSettings before = AdNetworkSettings::Current();
    try {
        AdNetworkSettings::SetConfigFile(file);
        // FAIL returns from the test instead of throwing, so the catch below does not swallow it.
        FAIL() << "accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(e.file().find(file.string()), std::string::npos) << e.what();
        EXPECT_EQ(e.field(), GetParam().field);
    }
    EXPECT_EQ(AdNetworkSettings::Current().latencyMs, before.latencyMs);
}

// 1e30 is beyond an int and 1e300 beyond a float, whose largest value is about 3.4e38; a fill of
// 1.0 is accepted above, a fill of 2 is not.
INSTANTIATE_TEST_SUITE_P(
    Values, AdNetworkBadValueTest,
    ::testing::Values(BadValue{"LatencyPastAnInt", R"({"latencyMs": 1e30})", "latencyMs"},
                      BadValue{"LatencyNotWhole", R"({"latencyMs": 2.5})", "latencyMs"},
                      BadValue{"SeedNegative", R"({"seed": -1})", "seed"},
                      BadValue{"SecondsPastAFloat", R"({"interstitialSeconds": 1e300})",
                               "interstitialSeconds"},
                      BadValue{"FillAboveOne", R"({"fill": 2})", "fill"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
