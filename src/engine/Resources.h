#pragma once
// Loading of assets by resource path ("Levels/level1" -> assets/Levels/level1.json).
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// A bad or missing asset: the message names the file and, where known, the field.
class AssetError : public std::runtime_error {
  public:
    AssetError(const std::string& file, const std::string& field, const std::string& what);
    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }

  private:
    std::string file_, field_;
};

class Resources {
  public:
    /// Absolute file of a resource path; `extension` is added when the path has none.
    static std::filesystem::path PathOf(const std::string& resourcePath,
                                        const std::string& extension = ".json");
    static bool Exists(const std::string& resourcePath, const std::string& extension = ".json");
    /// Parsed JSON of a resource, cached. Throws AssetError when missing or malformed.
    static const nlohmann::json& LoadJson(const std::string& resourcePath);
    /// Caches every JSON file under the resource folder `folder` not cached yet, so that what
    /// is built from them later (templates instantiated in play) reads and parses nothing. A
    /// file that does not parse is left for its first use to report.
    static void PreloadJson(const std::string& folder);
    /// How deep objects and lists may nest in an asset.
    static constexpr int MaxNesting = 128;
    /// Parses an asset's text. Throws AssetError naming `file` when the text is not JSON, holds a
    /// number past the range of a double, or nests deeper than MaxNesting.
    static nlohmann::json ParseJson(const std::string& text, const std::string& file);
    /// Reads a whole text file; nullopt when it cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    static void ClearCache();
};

}  // namespace engine
