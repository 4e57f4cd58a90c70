#include "economy/storage/DataStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "economy/storage/LocalDateTime.h"
#include "economy/storage/StorageError.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace Core::Storage {

namespace fs = std::filesystem;

namespace {

std::mutex gHookMutex;
std::function<void(const fs::path&)> gBeforeReplace;
std::atomic<unsigned> gTempCounter{0};

std::string Reason() {
    return std::strerror(errno);
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

void WriteAll(int fd, const std::string& text, const fs::path& path) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw StorageError("cannot write " + path.string() + ": " + Reason());
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail the save.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void DataStorage::WriteToFile(const std::string& fileName, const std::string& json, unsigned mode) {
    const fs::path path = GetFilePath(fileName);
    const fs::path temp = path.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                          std::to_string(gTempCounter.fetch_add(1));
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) throw StorageError("cannot create " + temp.string() + ": " + Reason());
    try {
        try {
            WriteAll(fd, json, temp);
            if (::fsync(fd) != 0)
                throw StorageError("cannot flush " + temp.string() + ": " + Reason());
        } catch (...) {
            ::close(fd);
            throw;
        }
        if (::close(fd) != 0) throw StorageError("cannot close " + temp.string() + ": " + Reason());
        std::function<void(const fs::path&)> hook;
        {
            std::lock_guard<std::mutex> lock(gHookMutex);
            hook = gBeforeReplace;
        }
        if (hook) hook(temp);
        if (::rename(temp.c_str(), path.c_str()) != 0)
            throw StorageError("cannot replace " + path.string() + ": " + Reason());
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    SyncFolder(path.parent_path());
    engine::Debug::Log("saved " + path.string());
}

std::string DataStorage::ReadFromFile(const std::string& fileName) {
    const fs::path path = GetFilePath(fileName);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw StorageError("cannot open " + path.string() + ": " + Reason());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw StorageError("cannot read " + path.string());
    return text.str();
}

fs::path DataStorage::GetFilePath(const std::string& fileName) {
    return engine::Application::persistentDataPath() / fileName;
}

std::string DataStorage::ConvertClassNameToFileName(const std::string& className) {
    return "Data_" + className + ".dat";
}

void DataStorage::SetBeforeReplaceHook(std::function<void(const fs::path& temp)> hook) {
    std::lock_guard<std::mutex> lock(gHookMutex);
    gBeforeReplace = std::move(hook);
}

std::optional<nlohmann::json> DataStorage::ReadObject(const std::string& fileName) {
    std::error_code ec;
    if (!fs::exists(GetFilePath(fileName), ec)) {
        engine::Debug::Log(fileName + " not found; the record starts from its defaults");
        return std::nullopt;
    }
    std::optional<nlohmann::json> json;
    try {
        json = ParseObject(ReadFromFile(fileName), fileName);
    } catch (const StorageError& e) {
        engine::Debug::LogError(e.what());
    }
    if (!json) {
        engine::Debug::LogError(fileName + " is unusable; the record starts from its defaults");
        KeepAside(fileName);
    }
    return json;
}

std::optional<nlohmann::json> DataStorage::ParseObject(const std::string& text,
                                                       const std::string& origin) {
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(body);
    } catch (const nlohmann::json::parse_error& e) {
        // Only the position: the parser's own message quotes the text, which may hold a token.
        engine::Debug::LogError(origin + " is not valid JSON (at byte " + std::to_string(e.byte) +
                                ")");
        return std::nullopt;
    }
    if (!json.is_object()) {
        engine::Debug::LogError(origin + " does not hold a JSON object");
        return std::nullopt;
    }
    return json;
}

void DataStorage::ReportRead(const std::string& fileName, const RecordFields& reader) {
    if (!reader.unreadableDates().empty())
        engine::Debug::LogWarning(fileName + ": unreadable date in " +
                                  Join(reader.unreadableDates()) + ", treated as missing");
    if (!reader.badFields().empty()) {
        engine::Debug::LogError(fileName + ": values of the wrong type in " +
                                Join(reader.badFields()) + ", those fields keep their defaults");
        KeepAside(fileName);
    }
}

void DataStorage::ReportApply(const std::string& origin, const RecordFields& reader) {
    std::vector<std::string> skipped = reader.badFields();
    skipped.insert(skipped.end(), reader.unreadableDates().begin(), reader.unreadableDates().end());
    if (!skipped.empty())
        engine::Debug::LogWarning(origin + ": unusable values for " + Join(skipped) + " skipped");
}

void DataStorage::KeepAside(const std::string& fileName) {
    const fs::path path = GetFilePath(fileName);
    const LocalDateTime now = LocalDateTime::Now();
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, ".bad-%04d%02d%02d-%02d%02d%02d", now.year, now.month,
                  now.day, now.hour, now.minute, now.second);
    fs::path aside = path.string() + stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = path.string() + stamp + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec)
        engine::Debug::LogError("cannot keep " + path.string() + " aside: " + ec.message());
    else
        engine::Debug::LogWarning("kept the unusable " + fileName + " as " + aside.string());
}

std::string DataStorage::Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Core::Storage
