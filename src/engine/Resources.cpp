/*
 * Turns resource paths into files under the assets folder and hands out their parsed JSON, keeping
 * parsed results in one process-wide map. A load goes from path to file, to text, to JSON, and a
 * failure while reading or parsing surfaces as an AssetError naming the file. Preloading runs the
 * same load ahead of time, so later loads of those paths find their result in the map. The map has
 * no locking, so loads and clears must not overlap on different threads.
 */
#include "engine/Resources.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/Application.h"

namespace engine {

namespace {
std::unordered_map<std::string, nlohmann::json>& Cache() {
    static std::unordered_map<std::string, nlohmann::json> cache;
    return cache;
}

// File a.json, field hp and text missing give "a.json: field 'hp': missing"; an empty field drops
// the middle part.
std::string Describe(const std::string& file, const std::string& field, const std::string& what) {
    std::string s = file;
    if (!field.empty()) s += ": field '" + field + "'";
    return s + ": " + what;
}
}  // namespace

AssetError::AssetError(const std::string& file, const std::string& field, const std::string& what)
    : std::runtime_error(Describe(file, field, what)), file_(file), field_(field) {}

std::filesystem::path Resources::PathOf(const std::string& resourcePath,
                                        const std::string& extension) {
    std::filesystem::path p = Application::assetsPath() / resourcePath;
    if (!p.has_extension()) p += extension;
    return p;
}

bool Resources::Exists(const std::string& resourcePath, const std::string& extension) {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(resourcePath, extension), ec);
}

std::optional<std::string> Resources::ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    // An empty file yields an empty string, not nullopt; ParseJson then rejects it as invalid
    // JSON.
    return ss.str();
}

const nlohmann::json& Resources::LoadJson(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto file = PathOf(resourcePath);
    auto text = ReadText(file);
    if (!text) throw AssetError(file.string(), "", "file not found or unreadable");
    // Map entries keep their address when others are added, so the returned reference holds until
    // ClearCache. A failed parse throws before anything is stored, so a later call tries again.
    return cache.emplace(resourcePath, ParseJson(*text, file.string())).first->second;
}

void Resources::PreloadJson(const std::string& folder) {
    const std::filesystem::path root = Application::assetsPath();
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        const std::string resource =
            it->path().lexically_relative(root).replace_extension().generic_string();
        if (Cache().contains(resource)) continue;
        try {
            LoadJson(resource);
        } catch (const AssetError&) {
            // Reported where it is first used, as it would be without the preload.
        }
    }
}

nlohmann::json Resources::ParseJson(const std::string& text, const std::string& file) {
    // Checked while parsing, so that a deep file never reaches the recursive readers.
    const auto depthLimit = [&file](int depth, nlohmann::json::parse_event_t,
                                    const nlohmann::json&) {
        // AssetError is not a nlohmann exception, so this throw passes both handlers below
        // unchanged.
        if (depth > MaxNesting)
            throw AssetError(file, "",
                             "nested deeper than " + std::to_string(MaxNesting) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(text, depthLimit);
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(file, "", std::string("not valid JSON: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number past the range of a double, among others.
        throw AssetError(file, "", std::string("unreadable value: ") + e.what());
    }
}

// Invalidates every reference LoadJson has returned.
void Resources::ClearCache() {
    Cache().clear();
}

}  // namespace engine
