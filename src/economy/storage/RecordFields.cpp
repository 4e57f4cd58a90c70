/*
 * Moves values between a record's members and JSON, with reading() choosing the direction in each
 * field method. Writing fills out_ in call order. Reading looks the key up with Find, checks type
 * and range, and assigns the member after the check has passed, so a rejected value leaves it
 * untouched. Rejections collect as dotted paths in bad_, or in dates_ for unparsable date texts,
 * and a nested reader's lists are merged into its parent's.
 */
#include "economy/storage/RecordFields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "shared/LocalDateTime.h"

namespace Core::Storage {

// Dereferences source_, so callers must have checked reading() first. Treating JSON null as absent
// lets every reader keep the current value without a report.
const nlohmann::json* RecordFields::Find(const char* key) const {
    auto it = source_->find(key);
    if (it == source_->end() || it->is_null()) return nullptr;
    return &*it;
}

// The child has already put its own prefix on each path, such as "data.user.rank", so the entries
// are copied unchanged.
void RecordFields::Merge(const RecordFields& child) {
    bad_.insert(bad_.end(), child.bad_.begin(), child.bad_.end());
    dates_.insert(dates_.end(), child.dates_.begin(), child.dates_.end());
}

// Rely on out only when this returns true: a number that is out of range may already have been
// written to it. That is why callers pass a local and assign their field afterwards.
bool RecordFields::ReadWhole(const char* key, long long min, long long max, long long& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    bool fits = false;
    // The unsigned test must come first, because is_number_integer() is also true for unsigned
    // values.
    if (v->is_number_unsigned()) {
        const auto u = v->get<unsigned long long>();
        // Compared before the cast to signed, since a value above the long long maximum would
        // otherwise turn negative and could pass as a small number.
        fits = u <= static_cast<unsigned long long>(max);
        out = static_cast<long long>(u);
        fits = fits && out >= min;
    } else if (v->is_number_integer()) {
        out = v->get<long long>();
        fits = out >= min && out <= max;
    } else if (v->is_number_float()) {
        const double d = v->get<double>();
        // 2^63 is exactly representable; anything at or past it does not fit a long long.
        fits = std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(min) &&
               d < 9223372036854775808.0 && d <= static_cast<double>(max);
        // Converted after the checks because casting a double outside the target's range is
        // undefined; 5.5 fails the trunc test and is reported.
        if (fits) out = static_cast<long long>(d);
    }
    // Also reached with fits still false when the value is not a number. An absent key has
    // returned earlier and is not reported.
    if (!fits) Bad(key);
    return fits;
}

void RecordFields::Field(const char* key, bool& value) {
    if (!reading()) {
        out_[key] = value;
        return;
    }
    if (const nlohmann::json* v = Find(key)) {
        if (v->is_boolean())
            value = v->get<bool>();
        else
            Bad(key);
    }
}

void RecordFields::Field(const char* key, int& value) {
    if (!reading()) {
        out_[key] = value;
        return;
    }
    long long n = 0;
    if (ReadWhole(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n))
        value = static_cast<int>(n);
}

void RecordFields::Field(const char* key, std::int64_t& value) {
    if (!reading()) {
        out_[key] = value;
        return;
    }
    long long n = 0;
    if (ReadWhole(key, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(),
                  n))
        value = n;
}

void RecordFields::Field(const char* key, float& value) {
    if (!reading()) {
        // Written through its shortest text so that 0.7f is stored as 0.7, not 0.699999988.
        char buf[32];
        // to_chars writes no terminator, which strtod needs; the shortest text of a float is far
        // below 32 characters, so there is room for it.
        auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
        *end = '\0';
        out_[key] = std::strtod(buf, nullptr);
        return;
    }
    if (const nlohmann::json* v = Find(key)) {
        // The 0.0 for a non-number is a placeholder; the test below checks the type again, so it
        // is never stored.
        const double d = v->is_number() ? v->get<double>() : 0.0;
        // Past the range of a float the conversion is undefined, not merely inexact.
        if (v->is_number() && std::abs(d) <= std::numeric_limits<float>::max())
            value = static_cast<float>(d);
        else
            Bad(key);
    }
}

void RecordFields::Field(const char* key, double& value) {
    if (!reading()) {
        out_[key] = value;
        return;
    }
    if (const nlohmann::json* v = Find(key)) {
        if (v->is_number())
            value = v->get<double>();
        else
            Bad(key);
    }
}

void RecordFields::Field(const char* key, int& value, Range range) {
    if (!reading()) return Field(key, value);
    long long n = 0;
    // The bounds are rounded inwards to whole numbers: a range of 0.5 to 3.5 accepts 1, 2 and 3.
    if (ReadWhole(key, static_cast<long long>(std::ceil(range.min)),
                  static_cast<long long>(std::floor(range.max)), n))
        value = static_cast<int>(n);
}

void RecordFields::Field(const char* key, std::int64_t& value, Range range) {
    if (!reading()) return Field(key, value);
    long long n = 0;
    if (ReadWhole(key, static_cast<long long>(std::ceil(range.min)),
                  static_cast<long long>(std::floor(range.max)), n))
        value = n;
}

void RecordFields::Field(const char* key, double& value, Range range) {
    if (!reading()) return Field(key, value);
    if (const nlohmann::json* v = Find(key)) {
        // NaN fails both comparisons, so a value that is not a number takes the same path to Bad
        // as one out of range.
        const double d = v->is_number() ? v->get<double>() : std::nan("");
        if (d >= range.min && d <= range.max)
            value = d;
        else
            Bad(key);
    }
}

void RecordFields::Field(const char* key, std::string& value) {
    if (!reading()) {
        out_[key] = value;
        return;
    }
    if (const nlohmann::json* v = Find(key)) {
        if (v->is_string())
            value = v->get<std::string>();
        else
            Bad(key);
    }
}

void RecordFields::Field(const char* key, std::vector<std::string>& value) {
    if (!reading()) {
        out_[key] = value;
        return;
    }
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) return Bad(key);
    std::vector<std::string> read;
    // One bad element does not spoil the list: it is dropped and reported with its index, such as
    // "BackgroundsOwned[1]", and the others keep their order.
    for (size_t i = 0; i < v->size(); ++i) {
        if ((*v)[i].is_string())
            read.push_back((*v)[i].get<std::string>());
        else
            bad_.push_back(prefix_ + key + "[" + std::to_string(i) + "]");
    }
    value = std::move(read);
}

void RecordFields::DateField(const char* key, std::string& value) {
    if (!reading()) {
        out_[key] = value;
        return;
    }
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!v->is_string()) return Bad(key);
    const auto& text = v->get_ref<const std::string&>();
    // The stored text is kept exactly as written, not reformatted. A string that cannot be parsed
    // goes to dates_, while a value that is not a string went to bad_ above.
    if (text.empty() || LocalDateTime::ParseGeneral(text))
        value = text;
    else
        dates_.push_back(prefix_ + key);
}

}  // namespace Core::Storage
