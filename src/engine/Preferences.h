#pragma once
// A small key-value store kept in prefs.json in the per-user data folder. It is read on first
// use (which also clears away what an interrupted save left) and written only by Save, so a run
// that never saves leaves the file as it was.
#include <filesystem>
#include <string>

namespace engine {

class Preferences {
  public:
    /// The stored value, or `defaultValue` when the key is missing or holds another type.
    static int GetInt(const std::string& key, int defaultValue = 0);
    /// Whole numbers are read as floats too (a hand-edited file may write 1 for 1.0).
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static void SetInt(const std::string& key, int value);
    /// NaN and infinities cannot be stored; they are refused with a warning.
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// Writes the store atomically (AtomicFile).
    /// Returns false, logging why, when it cannot; the values stay in memory either way.
    static bool Save();

    /// Uses `file` instead of <data folder>/prefs.json and forgets what was loaded, so the next
    /// call reads that file afresh (tests use it to simulate a restart). Unsaved changes are
    /// dropped. An empty path restores the default.
    static void SetFilePath(const std::filesystem::path& file);
    static std::filesystem::path FilePath();
};

}  // namespace engine
