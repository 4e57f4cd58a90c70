#pragma once
// Addresses of the outside services the game may talk to, read from Settings/Services.json and
// optionally overridden by a file given with --config. An empty address switches that service
// off; the game plays fully offline with every address empty.
#include <filesystem>
#include <string>

namespace Core::Config {

class ServiceSettings {
  public:
    std::string connectivityCheckUrl;   ///< a public page fetched once at start to detect a network
    std::string remoteConfigUrl;        ///< answers a JSON object of string values
    std::string analyticsCollectorUrl;  ///< receives each analytics event as a JSON POST
    std::string storePageUrl;           ///< the game's store page (rating button)
    std::string privacyPageUrl;
    std::string leaderboardBaseUrl;

    /// The settings in force. Loads the asset file on first use; a missing or bad asset file is
    /// logged and leaves every service off. Safe from any thread.
    static ServiceSettings Current();

    /// Reads `file` over the asset file's values: keys present replace them, keys absent keep
    /// them. Throws AssetError naming the file and the field when the file is missing or bad, and
    /// then changes nothing. The app calls it for --config FILE.
    static void SetConfigFile(const std::filesystem::path& file);

    /// Replaces the settings in force (tests and tools).
    static void Set(const ServiceSettings& settings);

    /// Drops what was loaded so that the next Current() reads the asset file again.
    static void Reset();
};

}  // namespace Core::Config
