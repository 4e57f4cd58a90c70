#include "engine/Fields.h"

#include <algorithm>

namespace engine {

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
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        const std::string& k = it.key();
        bool known = std::find(seen_.begin(), seen_.end(), k) != seen_.end();
        for (const char* a : also)
            known = known || k == a;
        if (!known) Fail(Path(k), "unknown field");
    }
}

void Fields::Fail(const std::string& field, const std::string& what) const {
    throw AssetError(file_, field, what);
}

double Fields::ReadNumber(const nlohmann::json& j, const std::string& f) {
    if (!j.is_number()) Fail(f, "expected a number");
    return j.get<double>();
}

void Fields::Read(const nlohmann::json& j, bool& v, const std::string& f) {
    if (!j.is_boolean()) Fail(f, "expected true or false");
    v = j.get<bool>();
}

void Fields::Read(const nlohmann::json& j, std::string& v, const std::string& f) {
    if (!j.is_string()) Fail(f, "expected a text");
    v = j.get<std::string>();
}

void Fields::Read(const nlohmann::json& j, Vector2& v, const std::string& f) {
    if (j.is_array() && j.size() == 2) {
        v = {static_cast<float>(ReadNumber(j[0], f)), static_cast<float>(ReadNumber(j[1], f))};
        return;
    }
    Fail(f, "expected [x, y]");
}

void Fields::Read(const nlohmann::json& j, Vector3& v, const std::string& f) {
    if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
        v = {static_cast<float>(ReadNumber(j[0], f)), static_cast<float>(ReadNumber(j[1], f)),
             j.size() == 3 ? static_cast<float>(ReadNumber(j[2], f)) : 0.0f};
        return;
    }
    Fail(f, "expected [x, y] or [x, y, z]");
}

void Fields::Read(const nlohmann::json& j, Color& v, const std::string& f) {
    if (j.is_string()) {
        if (!Color::FromHex(j.get<std::string>(), v)) Fail(f, "expected a colour like \"#RRGGBB\"");
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        v = {static_cast<float>(ReadNumber(j[0], f)), static_cast<float>(ReadNumber(j[1], f)),
             static_cast<float>(ReadNumber(j[2], f)),
             j.size() == 4 ? static_cast<float>(ReadNumber(j[3], f)) : 1.0f};
        return;
    }
    Fail(f, "expected a colour like \"#RRGGBB\" or [r, g, b, a]");
}

void Fields::Read(const nlohmann::json& j, Rect& v, const std::string& f) {
    if (j.is_array() && j.size() == 4) {
        v = {static_cast<float>(ReadNumber(j[0], f)), static_cast<float>(ReadNumber(j[1], f)),
             static_cast<float>(ReadNumber(j[2], f)), static_cast<float>(ReadNumber(j[3], f))};
        return;
    }
    Fail(f, "expected [x, y, width, height]");
}

void Fields::Read(const nlohmann::json& j, Bounds& v, const std::string& f) {
    if (!j.is_object()) Fail(f, "expected {\"center\": [x, y], \"size\": [w, h]}");
    Fields nested(j, file_, f, strict_, refs_, refBase_);
    nested("center", v.center)("size", v.size);
    nested.Finish();
}

void Fields::AddRef(const nlohmann::json& j, const std::string& f,
                    std::function<bool(GameObject*)> assign) {
    if (j.is_null()) return;
    if (!j.is_string()) Fail(f, "expected an object path");
    if (!refs_) Fail(f, "object references are not allowed here");
    refs_->push_back(PendingRef{j.get<std::string>(), refBase_, file_, f, std::move(assign)});
}

}  // namespace engine
