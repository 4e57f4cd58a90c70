#pragma once
// Names the fields of a save record, in their stored order, for writing and for reading.
//
// A record lists its fields once, in VisitFields(RecordFields&); the same list writes the JSON
// object (keys in that order, every field) and reads one back over the record's current values:
// keys present replace them, keys absent or null leave them, unknown keys are ignored. A value
// of the wrong type, or outside the field's range, leaves its field as it was and is reported in
// badFields(); a whole number stored as a double (5.0) is accepted for an integer field.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Core::Storage {

/// The values a number field accepts, both ends included.
struct Range {
    double min, max;
};

class RecordFields {
  public:
    /// A writer.
    RecordFields() = default;
    /// A reader of `source`, which must outlive it.
    explicit RecordFields(const nlohmann::json& source) : source_(&source) {}

    bool reading() const { return source_ != nullptr; }

    void Field(const char* key, bool& value);
    void Field(const char* key, int& value);
    void Field(const char* key, std::int64_t& value);
    void Field(const char* key, float& value);
    void Field(const char* key, double& value);
    /// A number that must lie in `range`; one outside keeps the field as it was.
    void Field(const char* key, int& value, Range range);
    void Field(const char* key, double& value, Range range);
    void Field(const char* key, std::int64_t& value, Range range);
    void Field(const char* key, std::string& value);
    void Field(const char* key, std::vector<std::string>& value);
    /// A date-time text in the general form. Reading an unreadable one (another culture's form,
    /// garbage) leaves the field as it was, which is what a missing key does, and reports it in
    /// unreadableDates(). An empty text is kept as it is.
    void DateField(const char* key, std::string& value);

    /// A nested object; T names its fields with VisitFields.
    template <class T>
    void Object(const char* key, T& value) {
        if (!reading()) {
            RecordFields child;
            value.VisitFields(child);
            out_[key] = std::move(child.out_);
            return;
        }
        const nlohmann::json* v = Find(key);
        if (!v) return;
        if (!v->is_object()) return Bad(key);
        RecordFields child(*v);
        child.prefix_ = prefix_ + key + ".";
        value.VisitFields(child);
        Merge(child);
    }

    /// A list of nested objects. Reading replaces the list; each element is read over a fresh T,
    /// and an element that is not an object is dropped and reported.
    template <class T>
    void List(const char* key, std::vector<T>& items) {
        if (!reading()) {
            auto array = nlohmann::ordered_json::array();
            for (T& item : items) {
                RecordFields child;
                item.VisitFields(child);
                array.push_back(std::move(child.out_));
            }
            out_[key] = std::move(array);
            return;
        }
        const nlohmann::json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) return Bad(key);
        std::vector<T> read;
        for (size_t i = 0; i < v->size(); ++i) {
            const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
            if (!(*v)[i].is_object()) {
                bad_.push_back(prefix_ + name);
                continue;
            }
            RecordFields child((*v)[i]);
            child.prefix_ = prefix_ + name + ".";
            T item{};
            item.VisitFields(child);
            Merge(child);
            read.push_back(std::move(item));
        }
        items = std::move(read);
    }

    /// What a writer collected.
    const nlohmann::ordered_json& written() const { return out_; }
    /// Fields (dotted paths) whose stored value had the wrong type.
    const std::vector<std::string>& badFields() const { return bad_; }
    const std::vector<std::string>& unreadableDates() const { return dates_; }

  private:
    /// The stored value of `key`, or null when it is absent or JSON null.
    const nlohmann::json* Find(const char* key) const;
    void Bad(const char* key) { bad_.push_back(prefix_ + key); }
    void Merge(const RecordFields& child);
    bool ReadWhole(const char* key, long long min, long long max, long long& out);

    const nlohmann::json* source_ = nullptr;
    nlohmann::ordered_json out_ = nlohmann::ordered_json::object();
    std::string prefix_;
    std::vector<std::string> bad_;
    std::vector<std::string> dates_;
};

}  // namespace Core::Storage
