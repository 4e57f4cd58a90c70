#pragma once
// Save files: one JSON object per record class, "Data_" + class name + ".dat" in the data folder.
//
// Writing is atomic: the text goes to a temporary file in the same folder, is flushed to the
// disk, and is then renamed over the old file, so a crash leaves either the old or the new file,
// never half of one. A file whose text was read and found unusable (not JSON, a number out of
// range, not an object) leaves the record's defaults in play, is logged, and is kept aside under a
// new name so that the next save does not destroy it. A file read only in part (some values of the
// wrong type or out of range) is kept aside too, and the record is written again at once, with
// what was read and the defaults for the rest, so that the next start finds the same record. A
// file that cannot be opened or read at all (permissions, a folder in its place) is neither: it is
// left where it is, and the caller learns so and must not save over it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/storage/RecordFields.h"

namespace Core::Storage {

/// What a load found in the file.
enum class LoadOutcome {
    Missing,     ///< no file: the defaults
    Read,        ///< read, wholly or in part
    Unusable,    ///< text found bad and kept aside: the defaults
    Unreadable,  ///< could not be opened or read; left as it is: the defaults, not to be saved
};

class DataStorage {
  public:
    /// Writes `obj` to the file of T. Throws StorageError when the file cannot be written; the
    /// old file is then left as it was.
    template <class T>
    static void Save(const T& obj) {
        WriteToFile(ConvertClassNameToFileName(T::ClassName), ToJson(obj), FileMode<T>());
    }

    /// The permission bits of T's file: owner-only for a record that declares
    /// `static constexpr bool OwnerOnly = true` (it holds a secret), else readable by all.
    template <class T>
    static constexpr unsigned FileMode() {
        if constexpr (requires { T::OwnerOnly; })
            return T::OwnerOnly ? 0600u : 0644u;
        else
            return 0644u;
    }

    /// A fresh T overwritten from its file; the defaults when there is no usable file. A file
    /// read in part is replaced at once by the record as read (see above). `outcome`, when
    /// given, receives what was found.
    template <class T>
    static T Load(LoadOutcome* outcome = nullptr) {
        T record{};
        const std::string fileName = ConvertClassNameToFileName(T::ClassName);
        LoadOutcome found = LoadOutcome::Missing;
        if (auto json = ReadObject(fileName, found)) {
            RecordFields reader(*json);
            record.VisitFields(reader);
            if (ReportRead(fileName, reader)) Restore(fileName, ToJson(record), FileMode<T>());
        }
        if (outcome) *outcome = found;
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
    /// The whole text of the file. Throws StorageError when it cannot be opened or read (a
    /// folder in its place included).
    static std::string ReadFromFile(const std::string& fileName);
    /// Tests only: replaces opening a save file for reading; the function returns a file
    /// descriptor, or -1 with errno set. Empty restores the real open.
    static void SetOpenForTesting(std::function<int(const std::filesystem::path&)> open);
    static std::filesystem::path GetFilePath(const std::string& fileName);
    static std::string ConvertClassNameToFileName(const std::string& className);

    /// Removes the temporary files of saves that a crash interrupted. Called once at start,
    /// before any record is written.
    static void RemoveInterruptedSaves();

  private:
    /// The parsed object of a save file; nullopt when the file is missing, cannot be read
    /// (logged, left in place) or is not a JSON object (logged, kept aside).
    static std::optional<nlohmann::json> ReadObject(const std::string& fileName,
                                                    LoadOutcome& outcome);
    static std::optional<nlohmann::json> ParseObject(const std::string& text,
                                                     const std::string& origin);
    /// Logs what could not be read; true when the file was read only in part and has been kept
    /// aside.
    static bool ReportRead(const std::string& fileName, const RecordFields& reader);
    /// Writes a record read in part back to its file; a failure is logged, the copy kept aside
    /// still holds the original.
    static void Restore(const std::string& fileName, const std::string& json, unsigned mode);
    static void ReportApply(const std::string& origin, const RecordFields& reader);
    /// Renames the file out of the way (".bad-" and a time stamp); false, logged, when it cannot.
    static bool KeepAside(const std::string& fileName);
    static std::string Dump(const nlohmann::ordered_json& json);
};

}  // namespace Core::Storage
