/*
 * Turns JSON values into C++ fields and throws an AssetError with the file and field path when a
 * value does not fit. The header's call operator finds a key and picks a Read overload; vectors,
 * rectangles and colour arrays pass their numbers through ReadFloat, integers and numeric enums
 * through ReadWhole. Object references are only queued, to be resolved later. Finish must follow
 * the last field read, because it judges by the keys asked for so far.
 */
#include "engine/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

std::string FormatNumber(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", d);
    return buf;
}

}  // namespace

// Keeps a reference to the JSON object and the bare `refs` pointer, so both must outlive this
// reader.
Fields::Fields(const nlohmann::json& object, std::string file, std::string context, bool strict,
               std::vector<PendingRef>* refs, GameObject* refBase)
    : json_(object),
      file_(std::move(file)),
      context_(std::move(context)),
      strict_(strict),
      refs_(refs),
      refBase_(refBase) {}

void Fields::Finish(std::initializer_list<const char*> also) {
    if (!strict_ || !json_.is_object()) return;
    // seen_ may also hold keys that were asked for but absent; only keys present in the object are
    // tested.
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        const std::string& k = it.key();
        bool known = std::find(seen_.begin(), seen_.end(), k) != seen_.end();
        for (const char* a : also)
            known = known || k == a;
        if (!known) FailPath(Path(k), "unknown field");
    }
}

void Fields::FailPath(const std::string& path, const std::string& what) const {
    throw AssetError(file_, path, what);
}

double Fields::ReadNumber(const nlohmann::json& j, const std::string& f) {
    if (!j.is_number()) FailPath(f, "expected a number");
    const double d = j.get<double>();
    // NaN must stop here: it compares false with any limit, so ReadFloat's magnitude test would
    // let it through.
    if (!std::isfinite(d)) FailPath(f, "expected a finite number");
    return d;
}

float Fields::ReadFloat(const nlohmann::json& j, const std::string& f) {
    const double d = ReadNumber(j, f);
    if (std::abs(d) > MaxMagnitude)
        FailPath(f, "must lie between -" + FormatNumber(MaxMagnitude) + " and " +
                        FormatNumber(MaxMagnitude) + ", not " + FormatNumber(d));
    return static_cast<float>(d);
}

// For a field ranging from 0 to 255, 300 fails the first test, 2.5 the whole-number test and -5
// the last, while 3.0 passes.
double Fields::ReadWhole(const nlohmann::json& j, const std::string& f, double min, double max) {
    // A whole number past 2^53 is read through a double: exact integers are compared as such.
    if (j.is_number_unsigned() && static_cast<double>(j.get<std::uint64_t>()) > max)
        FailPath(f, "must be a whole number of at most " + FormatNumber(max) + ", not " + j.dump());
    const double d = ReadNumber(j, f);
    if (d != std::trunc(d)) FailPath(f, "expected a whole number, not " + FormatNumber(d));
    if (d < min || d > max)
        FailPath(f, "must be a whole number from " + FormatNumber(min) + " to " +
                        FormatNumber(max) + ", not " + FormatNumber(d));
    return d;
}

void Fields::Read(const nlohmann::json& j, bool& v, const std::string& f) {
    if (!j.is_boolean()) FailPath(f, "expected true or false");
    v = j.get<bool>();
}

void Fields::Read(const nlohmann::json& j, std::string& v, const std::string& f) {
    if (!j.is_string()) FailPath(f, "expected a text");
    v = j.get<std::string>();
}

void Fields::Read(const nlohmann::json& j, Vector2& v, const std::string& f) {
    if (j.is_array() && j.size() == 2) {
        v = {ReadFloat(j[0], f), ReadFloat(j[1], f)};
        return;
    }
    FailPath(f, "expected [x, y]");
}

void Fields::Read(const nlohmann::json& j, Vector3& v, const std::string& f) {
    if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
        // [1, 2] gives (1, 2, 0): a missing z becomes 0 and does not keep the field's earlier
        // value.
        v = {ReadFloat(j[0], f), ReadFloat(j[1], f), j.size() == 3 ? ReadFloat(j[2], f) : 0.0f};
        return;
    }
    FailPath(f, "expected [x, y] or [x, y, z]");
}

void Fields::Read(const nlohmann::json& j, Color& v, const std::string& f) {
    if (j.is_string()) {
        if (!Color::FromHex(j.get<std::string>(), v))
            FailPath(f, "expected a colour like \"#RRGGBB\"");
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        v = {ReadFloat(j[0], f), ReadFloat(j[1], f), ReadFloat(j[2], f),
             j.size() == 4 ? ReadFloat(j[3], f) : 1.0f};
        return;
    }
    FailPath(f, "expected a colour like \"#RRGGBB\" or [r, g, b, a]");
}

void Fields::Read(const nlohmann::json& j, Rect& v, const std::string& f) {
    if (j.is_array() && j.size() == 4) {
        v = {ReadFloat(j[0], f), ReadFloat(j[1], f), ReadFloat(j[2], f), ReadFloat(j[3], f)};
        return;
    }
    FailPath(f, "expected [x, y, width, height]");
}

void Fields::Read(const nlohmann::json& j, Bounds& v, const std::string& f) {
    if (!j.is_object()) FailPath(f, "expected {\"center\": [x, y], \"size\": [w, h]}");
    // With `f` as its context, the nested reader reports a bad size in a field `area` as
    // `area.size`. A key left out keeps its current value.
    Fields nested(j, file_, f, strict_, refs_, refBase_);
    nested("center", v.center)("size", v.size);
    nested.Finish();
}

// `assign`, as the header builds it, holds a reference to the field, so the field must stay at its
// address until the reference is resolved. A null leaves the field as it was, even where
// references are not allowed.
void Fields::AddRef(const nlohmann::json& j, const std::string& f,
                    std::function<bool(GameObject*)> assign) {
    if (j.is_null()) return;
    if (!j.is_string()) FailPath(f, "expected an object path");
    if (!refs_) FailPath(f, "object references are not allowed here");
    refs_->push_back(PendingRef{j.get<std::string>(), refBase_, file_, f, std::move(assign)});
}

}  // namespace engine
