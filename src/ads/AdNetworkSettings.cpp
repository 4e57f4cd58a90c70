/*
 * Builds the settings in layers: the defaults, then the asset file, then the adNetwork section of
 * a --config file, where a key that is absent keeps the value from the layer below. The result is
 * cached on first use and handed out as copies under one mutex. A bad asset file is logged and
 * replaced by the defaults, while a bad --config file throws to the caller and leaves the cache as
 * it was.
 */
#include "ads/AdNetworkSettings.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Core::Platform::AdsBase::Scripts {

namespace {

std::mutex gMutex;
// Empty until first needed and again after Reset; guarded by gMutex.
std::optional<AdNetworkSettings> gCurrent;

// An absent key leaves the field alone, but a key that is present with the wrong type is an error,
// and that includes null.
template <class T>
void Read(const nlohmann::json& j, const char* key, T& field, const std::string& file) {
    if (!j.contains(key)) return;
    const auto& v = j.at(key);
    if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) throw engine::AssetError(file, key, "expected a text");
        field = v.get<std::string>();
    } else {
        if (!v.is_number()) throw engine::AssetError(file, key, "expected a number");
        // Checked before the conversion, which is undefined for a value the field cannot hold.
        const double d = v.get<double>();
        if constexpr (std::is_integral_v<T>) {
            constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
            constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
            // A whole number may be written with a fraction of zero: 250.0 is accepted for an
            // integral field, 2.5 is refused.
            if (!(d == std::trunc(d) && d >= lo && d <= hi))
                throw engine::AssetError(file, key,
                                         "expected a whole number from " +
                                             std::to_string(std::numeric_limits<T>::min()) +
                                             " to " +
                                             std::to_string(std::numeric_limits<T>::max()));
            field = static_cast<T>(d);
        } else {
            if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
                throw engine::AssetError(file, key, "number out of range");
            field = static_cast<T>(d);
        }
    }
}

// Works on its own copy of the base, so an error halfway through loses the copy and nothing else.
// The range checks come after all the reads and see the merged values; a failureRate of 1.5 throws
// here.
AdNetworkSettings ReadOver(AdNetworkSettings base, const nlohmann::json& j,
                           const std::string& file) {
    if (!j.is_object()) throw engine::AssetError(file, "", "expected a JSON object");
    Read(j, "appId", base.appId, file);
    Read(j, "interstitialUnitId", base.interstitialUnitId, file);
    Read(j, "rewardedUnitId", base.rewardedUnitId, file);
    Read(j, "appOpenUnitId", base.appOpenUnitId, file);
    Read(j, "keyword", base.keyword, file);
    Read(j, "latencyMs", base.latencyMs, file);
    Read(j, "failureRate", base.failureRate, file);
    Read(j, "fill", base.fill, file);
    Read(j, "seed", base.seed, file);
    Read(j, "interstitialSeconds", base.interstitialSeconds, file);
    Read(j, "rewardedSeconds", base.rewardedSeconds, file);
    if (base.latencyMs < 0) throw engine::AssetError(file, "latencyMs", "must not be negative");
    if (base.failureRate < 0 || base.failureRate > 1)
        throw engine::AssetError(file, "failureRate", "must lie in 0..1");
    if (base.fill < 0 || base.fill > 1) throw engine::AssetError(file, "fill", "must lie in 0..1");
    return base;
}

nlohmann::json ParseFile(const std::filesystem::path& path) {
    auto text = engine::Resources::ReadText(path);
    if (!text) throw engine::AssetError(path.string(), "", "file not found or unreadable");
    // With exceptions turned off the parser returns a discarded value for bad text, which becomes
    // an AssetError naming the file.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) throw engine::AssetError(path.string(), "", "not valid JSON");
    return j;
}

AdNetworkSettings LoadAssetFile() {
    const auto file = engine::Resources::PathOf("Settings/AdNetwork");
    try {
        return ReadOver({}, ParseFile(file), file.string());
    } catch (const engine::AssetError& e) {
        engine::Debug::LogError(std::string(e.what()) + "; the ad network keeps its defaults");
        return {};
    }
}

}  // namespace

// The lock is held while the file is read, so threads arriving together load it once. Defaults
// taken after a bad file are cached too, so its error is not logged on each call.
AdNetworkSettings AdNetworkSettings::Current() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gCurrent) gCurrent = LoadAssetFile();
    return *gCurrent;
}

void AdNetworkSettings::SetConfigFile(const std::filesystem::path& file) {
    // Parsed before the lock is taken: an unreadable file throws with nothing touched.
    const nlohmann::json j = ParseFile(file);
    std::lock_guard<std::mutex> lock(gMutex);
    // Calls LoadAssetFile rather than Current, which would lock the same non-recursive mutex a
    // second time.
    const AdNetworkSettings base = gCurrent ? *gCurrent : LoadAssetFile();
    // A file without the section changes nothing. The assignment happens only after ReadOver has
    // returned, so a refused section leaves the old settings in force.
    if (j.is_object() && j.contains("adNetwork"))
        gCurrent = ReadOver(base, j.at("adNetwork"), file.string() + ": adNetwork");
}

// Replaces all the fields at once, without the range checks made for files.
void AdNetworkSettings::Set(const AdNetworkSettings& settings) {
    std::lock_guard<std::mutex> lock(gMutex);
    gCurrent = settings;
}

// The next call of Current reads the asset file again, and values from a --config file are
// forgotten.
void AdNetworkSettings::Reset() {
    std::lock_guard<std::mutex> lock(gMutex);
    gCurrent.reset();
}

}  // namespace Core::Platform::AdsBase::Scripts
