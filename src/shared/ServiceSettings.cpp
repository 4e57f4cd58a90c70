/*
 * Holds one process-wide set of service addresses behind a mutex and loads it on first need. The
 * asset file is read over empty defaults, and an override file is read over whatever is in force,
 * both through ReadOver. The two differ on failure: a bad asset file is logged and replaced by
 * empty addresses, while a bad override throws to the caller.
 */
#include "shared/ServiceSettings.h"

#include <mutex>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Core::Config {

using engine::AssetError;
using engine::Debug;
using engine::Resources;

namespace {

// Guards gCurrent. It is not recursive, so code run under it, such as LoadAssetFile, must not call
// Current, Set or Reset.
std::mutex gMutex;
// Empty means not loaded yet, which differs from loaded with every address empty.
std::optional<ServiceSettings> gCurrent;
const engine::ResetHook kReset{[] { ServiceSettings::Reset(); }};

struct Key {
    const char* name;
    std::string ServiceSettings::*field;
};

// Ties each JSON key to its member. A new address needs a row here, or its key is reported as
// unknown and ignored.
constexpr Key kKeys[] = {
    {"connectivityCheckUrl", &ServiceSettings::connectivityCheckUrl},
    {"remoteConfigUrl", &ServiceSettings::remoteConfigUrl},
    {"analyticsCollectorUrl", &ServiceSettings::analyticsCollectorUrl},
    {"storePageUrl", &ServiceSettings::storePageUrl},
    {"privacyPageUrl", &ServiceSettings::privacyPageUrl},
    {"leaderboardBaseUrl", &ServiceSettings::leaderboardBaseUrl},
};

// Reads `file` over `base`; throws AssetError and leaves `base` alone on any fault.
ServiceSettings ReadOver(const ServiceSettings& base, const std::filesystem::path& file) {
    const std::string name = file.string();
    auto text = Resources::ReadText(file);
    if (!text) throw AssetError(name, "", "file not found or unreadable");
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) throw AssetError(name, "", "not valid JSON");
    if (!j.is_object()) throw AssetError(name, "", "expected a JSON object of addresses");
    // Changes go to a copy, so a bad value after several good ones discards them all.
    ServiceSettings out = base;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Key* key = nullptr;
        for (const Key& k : kKeys)
            if (it.key() == k.name) key = &k;
        if (!key) {
            Debug::LogWarning(name + ": unknown setting '" + it.key() + "' ignored");
            continue;
        }
        if (!it->is_string()) throw AssetError(name, it.key(), "expected a text (\"\" = off)");
        out.*(key->field) = it->get<std::string>();
    }
    return out;
}

ServiceSettings LoadAssetFile() {
    const auto file = Resources::PathOf("Settings/Services");
    try {
        return ReadOver(ServiceSettings{}, file);
    } catch (const AssetError& e) {
        Debug::LogError(std::string(e.what()) + "; every online service is off");
        return ServiceSettings{};
    }
}

}  // namespace

ServiceSettings ServiceSettings::Current() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gCurrent) gCurrent = LoadAssetFile();
    // Returns a copy made under the lock, so a caller's settings do not change when another thread
    // replaces them.
    return *gCurrent;
}

void ServiceSettings::SetConfigFile(const std::filesystem::path& file) {
    std::lock_guard<std::mutex> lock(gMutex);
    ServiceSettings base = gCurrent ? *gCurrent : LoadAssetFile();
    // If ReadOver throws, the assignment never happens. A second override builds on the first,
    // since the base is the current settings.
    gCurrent = ReadOver(base, file);
}

void ServiceSettings::Set(const ServiceSettings& settings) {
    std::lock_guard<std::mutex> lock(gMutex);
    gCurrent = settings;
}

void ServiceSettings::Reset() {
    std::lock_guard<std::mutex> lock(gMutex);
    gCurrent.reset();
}

}  // namespace Core::Config
