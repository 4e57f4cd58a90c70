/*
 * Keeps one process-wide set of JSON values behind a mutex and moves it between memory and a file.
 * Reads, writes and deletions load the file first if that has not happened since the start or the
 * last change of path, then work on memory alone. Changes just raise the dirty flag; Save writes
 * the whole object and lowers the flag once the write has succeeded. A file that cannot be parsed
 * is renamed if possible, and the store starts empty.
 */
#include "engine/Preferences.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Helpers that take a Store& expect the caller to hold its mutex and must not lock it again, as
// std::mutex is not recursive.
struct Store {
    std::mutex mutex;
    fs::path file;  ///< empty: the default file in the data folder
    bool loaded = false;
    bool dirty = false;
    json values = json::object();
};

Store& TheStore() {
    static Store store;
    return store;
}

fs::path PathOf(const Store& s) {
    return s.file.empty() ? Application::persistentDataPath() / "prefs.json" : s.file;
}

/// "prefs.json.bad", or "prefs.json.2.bad" and so on when earlier bad copies are still there.
fs::path AsideName(const fs::path& file) {
    std::error_code ec;
    fs::path aside = file.string() + ".bad";
    // exists also gives false on an error, so a folder that cannot be examined ends the loop and
    // leaves the outcome to the rename.
    for (int i = 2; fs::exists(aside, ec); ++i)
        aside = file.string() + "." + std::to_string(i) + ".bad";
    return aside;
}

// Moving the bad file away keeps its text from being replaced by the next Save.
void SetAside(const fs::path& file, const std::string& reason) {
    const fs::path aside = AsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
        Debug::LogError("preferences: " + file.string() + " cannot be parsed (" + reason +
                        ") nor moved aside: " + ec.message() + "; starting empty");
    else
        Debug::LogWarning("preferences: " + file.string() + " cannot be parsed (" + reason +
                          "); kept as " + aside.filename().string() + ", starting empty");
}

void Load(Store& s) {
    // Set before anything can fail, so a missing or unreadable file counts as an empty store and
    // is not tried again at each access.
    s.loaded = true;
    s.dirty = false;
    s.values = json::object();
    const fs::path file = PathOf(s);
    AtomicFile::RemoveLeftovers(file);
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        Debug::LogError("preferences: cannot read " + file.string() + "; starting empty");
        return;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    json parsed;
    try {
        parsed = json::parse(text);
    } catch (const json::exception& e) {  // a number past a double's range too
        SetAside(file, e.what());
        return;
    }
    // Find and Put need an object at the top, so valid JSON such as [1, 2] is set aside like
    // broken text.
    if (!parsed.is_object()) {
        SetAside(file, std::string("not an object but ") + parsed.type_name());
        return;
    }
    s.values = std::move(parsed);
}

/// The stored value of `key`, or null when missing. Takes the store as locked.
const json* Find(Store& s, const std::string& key) {
    if (!s.loaded) Load(s);
    auto it = s.values.find(key);
    // The pointer leads into s.values, so it may be used only while the lock is held and the
    // values stay unchanged.
    return it == s.values.end() ? nullptr : &*it;
}

void Put(const std::string& key, json value) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.loaded) Load(s);
    // Inserts the key or replaces its old value, whatever type that had.
    s.values[key] = std::move(value);
    s.dirty = true;
}

}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    const json* v = Find(s, key);
    if (!v) return defaultValue;
    // The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
    // them as well, so this test comes first; read as int64, a value above its range would wrap.
    // 3000000000 is over the int maximum of 2147483647 and gives the default.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? static_cast<int>(u)
                   : defaultValue;
    }
    if (v->is_number_integer()) {
        const auto i = v->get<std::int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()
                   ? static_cast<int>(i)
                   : defaultValue;
    }
    // Reals end up here even when whole, so a stored 3.0 gives the default.
    return defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    const json* v = Find(s, key);
    if (!v || !v->is_number()) return defaultValue;
    const double d = v->get<double>();
    // Casting a double outside float's range is undefined, so 1e39 gives the default instead.
    return std::abs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    const json* v = Find(s, key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    Put(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Debug::LogWarning("preferences: \"" + key + "\" not set: " + std::to_string(value) +
                          " cannot be stored");
        return;
    }
    // Keep the shortest text that reads back as the same float, so the file says 0.1, not
    // 0.10000000149011612.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // Holds the plain widened value in case from_chars fails, which leaves its output unchanged.
    // The text has no terminating null, so written.ptr marks its end.
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    Put(key, shortest);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

bool Preferences::HasKey(const std::string& key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return Find(s, key) != nullptr;
}

void Preferences::DeleteKey(const std::string& key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.loaded) Load(s);
    if (s.values.erase(key) > 0) s.dirty = true;
}

void Preferences::DeleteAll() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Loading first marks the store as loaded; otherwise the next access would bring the file's
    // old values back.
    if (!s.loaded) Load(s);
    s.values = json::object();
    s.dirty = true;
}

bool Preferences::Save() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.dirty) return true;
    const fs::path file = PathOf(s);
    // Invalid UTF-8 is written as the replacement character; the default handler would throw here,
    // outside the try below.
    const std::string text = s.values.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    try {
        AtomicFile::Write(file, text);
    } catch (const FileWriteError& e) {
        Debug::LogError("preferences: cannot save " + file.string() + ": " + e.what());
        return false;
    }
    // Reached only after a successful write, so a failed save can be tried again.
    s.dirty = false;
    return true;
}

void Preferences::SetFilePath(const fs::path& file) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.file = file;
    s.loaded = false;
    s.dirty = false;
    s.values = json::object();
}

fs::path Preferences::FilePath() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return PathOf(s);
}

}  // namespace engine
