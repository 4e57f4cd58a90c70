#pragma once
// How our ad network behaves and who we are to it: identifiers, how long a load takes, how
// often one fails or finds no ad, and how long a house ad runs before it can be closed. Read
// from Settings/AdNetwork.json; the object "adNetwork" of a --config file overrides it key by
// key, so a headless run or the bot can make the network quick, flaky or empty.
#include <filesystem>
#include <string>

namespace Core::Platform::AdsBase::Scripts {

struct AdNetworkSettings {
    std::string appId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string appOpenUnitId;
    std::string keyword;
    int latencyMs = 400;            ///< time a load takes on the network's thread
    double failureRate = 0.1;       ///< share of loads that end in an error
    double fill = 0.95;             ///< share of the other loads that find an ad
    unsigned seed = 1;              ///< of the network's own draws, so runs repeat
    float interstitialSeconds = 5;  ///< countdown before the close button appears
    float rewardedSeconds = 15;     ///< watched to the end = reward
    /// Loads and reports run at once on the calling thread, in call order, instead of on the
    /// network's thread after the latency: what a run without a window needs to repeat.
    bool answerInCallOrder = false;

    /// The settings in force; the asset file is read on first use (a bad file is logged and
    /// leaves the defaults). Safe from any thread.
    static AdNetworkSettings Current();
    /// Reads the "adNetwork" object of `file` over the settings in force; a file without one
    /// changes nothing. Throws AssetError naming the file and the field on a bad value.
    static void SetConfigFile(const std::filesystem::path& file);
    static void Set(const AdNetworkSettings& settings);
    /// Forgets what was loaded; the next Current() reads the asset file again.
    static void Reset();
};

}  // namespace Core::Platform::AdsBase::Scripts
