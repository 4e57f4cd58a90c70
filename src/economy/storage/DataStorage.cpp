/*
 * Moves record text between memory and the save files, and sorts what goes wrong into outcomes
 * that the typed templates can act on. A load starts in ReadObject, which looks for the file,
 * reads its text and parses it; the template then lets the record visit the fields and hands the
 * reader to ReportRead, whose true answer leads to Restore. Remote tuning enters at ParseObject
 * and ends in ReportApply, touching no file. The one state held between calls is the replaceable
 * open function.
 */
#include "economy/storage/DataStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "economy/storage/StorageError.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "shared/LocalDateTime.h"

namespace Core::Storage {

namespace fs = std::filesystem;

namespace {

// Used both to name the files and to find interrupted saves, so the two cannot drift apart. A new
// value would make existing saves count as missing.
constexpr const char* kFilePrefix = "Data_";

// A function-local static is built on the first call, whatever the order of other static objects.
// While it is empty, ReadFromFile uses the real open.
std::function<int(const fs::path&)>& OpenHook() {
    static std::function<int(const fs::path&)> hook;
    return hook;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

void DataStorage::WriteToFile(const std::string& fileName, const std::string& json, unsigned mode) {
    const fs::path path = GetFilePath(fileName);
    try {
        engine::AtomicFile::Write(path, json, mode);
    } catch (const engine::FileWriteError& e) {
        // Restore catches StorageError alone, so the file layer's own error type is translated
        // here.
        throw StorageError(e.what());
    }
    engine::Debug::Log("saved " + path.string());
}

void DataStorage::SetOpenForTesting(std::function<int(const fs::path&)> open) {
    OpenHook() = std::move(open);
}

std::string DataStorage::ReadFromFile(const std::string& fileName) {
    const fs::path path = GetFilePath(fileName);
    // Read through the descriptor so that every failure (a folder in the file's place
    // included) comes back with its reason instead of as an empty text.
    const int fd = OpenHook() ? OpenHook()(path) : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw StorageError("cannot open " + path.string() + ": " + std::strerror(errno));
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // End of file. An empty file therefore gives an empty text, which fails to parse and ends
        // as Unusable, not Missing.
        if (n == 0) break;
        if (n < 0) {
            // A signal arrived before any byte was read, so trying again loses nothing.
            if (errno == EINTR) continue;
            // Saved first because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            throw StorageError("cannot read " + path.string() + ": " + std::strerror(error));
        }
        // A read may return less than the buffer holds: 10000 bytes can arrive as 8192 and then
        // 1808, so just n bytes are valid.
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

// Expects a relative name: the path operator drops the data folder when the right side is
// absolute.
fs::path DataStorage::GetFilePath(const std::string& fileName) {
    return engine::Application::persistentDataPath() / fileName;
}

std::string DataStorage::ConvertClassNameToFileName(const std::string& className) {
    return kFilePrefix + className + ".dat";
}

std::optional<nlohmann::json> DataStorage::ReadObject(const std::string& fileName,
                                                      LoadOutcome& outcome) {
    std::error_code ec;
    // Does not follow links, so a link whose target is gone still counts as present and fails at
    // the open as Unreadable. Any other status error also goes on to the read, which reports the
    // reason.
    const fs::file_status status = fs::symlink_status(GetFilePath(fileName), ec);
    if (status.type() == fs::file_type::not_found) {
        outcome = LoadOutcome::Missing;
        engine::Debug::Log(fileName + " not found; the record starts from its defaults");
        return std::nullopt;
    }
    std::string text;
    try {
        text = ReadFromFile(fileName);
    } catch (const StorageError& e) {
        // Nothing was read, so nothing is known to be wrong with the content: the file stays.
        outcome = LoadOutcome::Unreadable;
        engine::Debug::LogError(std::string(e.what()) + "; the record is not loaded and " +
                                fileName + " is not saved over this run");
        return std::nullopt;
    }
    std::optional<nlohmann::json> json = ParseObject(text, fileName);
    if (!json) {
        outcome = LoadOutcome::Unusable;
        engine::Debug::LogError(fileName + " is unusable; the record starts from its defaults");
        KeepAside(fileName);
        return json;
    }
    // Means that the text was a JSON object. Wrong values in single fields show up later, in
    // ReportRead, and do not change this outcome.
    outcome = LoadOutcome::Read;
    return json;
}

std::optional<nlohmann::json> DataStorage::ParseObject(const std::string& text,
                                                       const std::string& origin) {
    std::string_view body = text;
    // Drops a UTF-8 byte order mark; the position logged for a parse error then counts from after
    // it.
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(body);
    } catch (const nlohmann::json::parse_error& e) {
        // Only the position: the parser's own message quotes the text, which may hold a token.
        engine::Debug::LogError(origin + " is not valid JSON (at byte " + std::to_string(e.byte) +
                                ")");
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number past the range of a double, among others; the id says which, the text stays
        // out of the log for the same reason as above.
        engine::Debug::LogError(origin + " holds a value that cannot be read (JSON error " +
                                std::to_string(e.id) + ")");
        return std::nullopt;
    }
    // Texts such as [] or 5 are valid JSON but have no keys for the fields to look up.
    if (!json.is_object()) {
        engine::Debug::LogError(origin + " does not hold a JSON object");
        return std::nullopt;
    }
    return json;
}

// The answer tells Load whether to write the record back. Unreadable dates alone give a warning
// and false, so the file is neither moved nor rewritten.
bool DataStorage::ReportRead(const std::string& fileName, const RecordFields& reader) {
    if (!reader.unreadableDates().empty())
        engine::Debug::LogWarning(fileName + ": unreadable date in " +
                                  Join(reader.unreadableDates()) + ", treated as missing");
    if (reader.badFields().empty()) return false;
    engine::Debug::LogError(fileName + ": values of the wrong type in " + Join(reader.badFields()) +
                            ", those fields keep their defaults");
    // Written back only once the original is safe aside; else it stays where it is and the next
    // start reads the same.
    return KeepAside(fileName);
}

// A failed write ends here, so Load still returns the record it has read.
void DataStorage::Restore(const std::string& fileName, const std::string& json, unsigned mode) {
    try {
        WriteToFile(fileName, json, mode);
    } catch (const StorageError& e) {
        engine::Debug::LogError(fileName + " not written back after a partial read: " + e.what());
    }
}

void DataStorage::RemoveInterruptedSaves() {
    engine::AtomicFile::RemoveLeftovers(engine::Application::persistentDataPath(), kFilePrefix);
}

// Remote text has no file to keep aside or write back, so bad fields and unreadable dates share
// one warning.
void DataStorage::ReportApply(const std::string& origin, const RecordFields& reader) {
    std::vector<std::string> skipped = reader.badFields();
    skipped.insert(skipped.end(), reader.unreadableDates().begin(), reader.unreadableDates().end());
    if (!skipped.empty())
        engine::Debug::LogWarning(origin + ": unusable values for " + Join(skipped) + " skipped");
}

bool DataStorage::KeepAside(const std::string& fileName) {
    const fs::path path = GetFilePath(fileName);
    const LocalDateTime now = LocalDateTime::Now();
    char stamp[48];
    // Zero padding keeps the names in time order: 9:05:03 ends the stamp with -090503.
    std::snprintf(stamp, sizeof stamp, ".bad-%04d%02d%02d-%02d%02d%02d", now.year, now.month,
                  now.day, now.hour, now.minute, now.second);
    fs::path aside = path.string() + stamp;
    std::error_code ec;
    // A rename would replace an earlier copy made in the same second, so the next ones end in -2,
    // -3 and so on, each built afresh from the path. An error in the check ends the loop and
    // leaves the rename to report the trouble.
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = path.string() + stamp + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        engine::Debug::LogError("cannot keep " + path.string() + " aside: " + ec.message());
        return false;
    }
    engine::Debug::LogWarning("kept the unusable " + fileName + " as " + aside.string());
    return true;
}

// Invalid UTF-8 in a string becomes the replacement character; the default handler would throw and
// the save would be lost. Other non-ASCII text is written as it is, not escaped.
std::string DataStorage::Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Core::Storage
