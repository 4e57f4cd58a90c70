#pragma once
// Save files: one JSON object per record class, "Data_" + class name + ".dat" in the data folder.
//
// Writing is atomic: the text goes to a temporary file in the same folder, is flushed to the
// disk, and is then renamed over the old file, so a crash leaves either the old or the new file,
// never half of one. A file that cannot be read or parsed leaves the record's defaults in play,
// is logged, and is kept aside under a new name so that the next save does not destroy it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/storage/RecordFields.h"

namespace Core::Storage {

class DataStorage {
  public:
    /// Writes `obj` to the file of T. Throws StorageError when the file cannot be written; the
    /// old file is then left as it was.
    template <class T>
    static void Save(const T& obj) {
        WriteToFile(ConvertClassNameToFileName(T::ClassName), ToJson(obj));
    }

    /// As Save, the file readable and writable by its owner only (it holds a secret).
    template <class T>
    static void SaveOwnerOnly(const T& obj) {
        WriteToFile(ConvertClassNameToFileName(T::ClassName), ToJson(obj), 0600);
    }

    /// A fresh T overwritten from its file; the defaults when there is no usable file.
    template <class T>
    static T Load() {
        T record{};
        const std::string fileName = ConvertClassNameToFileName(T::ClassName);
        if (auto json = ReadObject(fileName)) {
            RecordFields reader(*json);
            record.VisitFields(reader);
            ReportRead(fileName, reader);
        }
        return record;
    }

    /// The record's JSON text: one line, keys in field order, every field.
    template <class T>
    static std::string ToJson(const T& obj) {
        T copy = obj;
        RecordFields writer;
        copy.VisitFields(writer);
        return Dump(writer.written());
    }

    /// Overwrites `record` from a JSON object text (remote tuning): keys present replace fields,
    /// others stay. Returns false, changing nothing, when the text is not a JSON object; fields
    /// of the wrong type are logged and skipped.
    template <class T>
    static bool Apply(T& record, const std::string& jsonText, const std::string& origin) {
        auto json = ParseObject(jsonText, origin);
        if (!json) return false;
        T updated = record;
        RecordFields reader(*json);
        updated.VisitFields(reader);
        ReportApply(origin, reader);
        record = std::move(updated);
        return true;
    }

    /// Atomically replaces the file with `json`, the new file having permission bits `mode`
    /// (less the process's umask). Throws StorageError.
    static void WriteToFile(const std::string& fileName, const std::string& json,
                            unsigned mode = 0644);
    /// The whole text of the file. Throws StorageError when it cannot be read.
    static std::string ReadFromFile(const std::string& fileName);
    static std::filesystem::path GetFilePath(const std::string& fileName);
    static std::string ConvertClassNameToFileName(const std::string& className);

    /// Called after the temporary file is complete and before it replaces the old one; a hook
    /// that throws stands for a crash at that moment. Empty by default.
    static void SetBeforeReplaceHook(std::function<void(const std::filesystem::path& temp)> hook);

  private:
    /// The parsed object of a save file; nullopt (logged, file kept aside) when the file is
    /// missing, unreadable or not a JSON object.
    static std::optional<nlohmann::json> ReadObject(const std::string& fileName);
    static std::optional<nlohmann::json> ParseObject(const std::string& text,
                                                     const std::string& origin);
    static void ReportRead(const std::string& fileName, const RecordFields& reader);
    static void ReportApply(const std::string& origin, const RecordFields& reader);
    static void KeepAside(const std::string& fileName);
    static std::string Dump(const nlohmann::ordered_json& json);
};

}  // namespace Core::Storage
