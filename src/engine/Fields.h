#pragma once
// Reads a component's (or a settings record's) named fields from a JSON object.
//
//   void Serialize(Fields& f) override {
//       f("speed", speed)("target", target)("colors", colors);
//   }
//
// Supported field types: bool, integers, floats, enums (as numbers, or names through
// EnumNames<T>), std::string, Vector2/Vector3 ([x, y(, z)]), Color ("#RRGGBB(AA)" or
// [r, g, b(, a)]), Rect, Bounds, std::vector of any of these, nested structs with their own
// Serialize(Fields&), and Ref<GameObject> / Ref<SomeComponent> given as object paths (resolved
// once the whole scene or template is built). In strict mode an unknown key or a value of the
// wrong type throws AssetError naming the file and the field. In every mode a number that does not
// fit its field throws: a whole number past the range of its type, or a real number beyond
// ±MaxMagnitude (no position, size, radius or angle of the game comes near it, and past it the
// physics and the board walk lose their footing).
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace engine {

class GameObject;

/// Optional name table for an enum read from JSON strings: specialise with a static
/// `std::vector<std::pair<const char*, T>> names()`.
template <class T>
struct EnumNames {
    static std::vector<std::pair<const char*, T>> names() { return {}; }
};

/// An object reference waiting for the rest of its scene or template to be built.
struct PendingRef {
    std::string path;
    GameObject* base = nullptr;  ///< resolve relative to this object; null: from the scene roots
    std::string file, field;
    std::function<bool(GameObject*)> assign;  ///< false when the object lacks what is asked
};

class Fields {
  public:
    /// The largest magnitude a real-number field accepts.
    static constexpr double MaxMagnitude = 100000.0;

    Fields(const nlohmann::json& object, std::string file, std::string context, bool strict,
           std::vector<PendingRef>* refs = nullptr, GameObject* refBase = nullptr);

    template <class T>
    Fields& operator()(const char* key, T& value) {
        seen_.push_back(key);
        auto it = json_.find(key);
        if (it == json_.end()) return *this;
        Read(*it, value, Path(key));
        return *this;
    }

    /// True when the key is present (so callers can tell "absent" from "default").
    bool Has(const char* key) const { return json_.contains(key); }
    /// In strict mode: throws for the first key that no field claimed. `also` lists keys the
    /// caller handled itself.
    void Finish(std::initializer_list<const char*> also = {});
    /// Throws AssetError for `key` of this object (the error names its whole path).
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        FailPath(Path(key), what);
    }
    const std::string& file() const { return file_; }

  private:
    [[noreturn]] void FailPath(const std::string& path, const std::string& what) const;
    std::string Path(const std::string& key) const {
        return context_.empty() ? key : context_ + "." + key;
    }

    void Read(const nlohmann::json& j, bool& v, const std::string& f);
    void Read(const nlohmann::json& j, std::string& v, const std::string& f);
    void Read(const nlohmann::json& j, Vector2& v, const std::string& f);
    void Read(const nlohmann::json& j, Vector3& v, const std::string& f);
    void Read(const nlohmann::json& j, Color& v, const std::string& f);
    void Read(const nlohmann::json& j, Rect& v, const std::string& f);
    void Read(const nlohmann::json& j, Bounds& v, const std::string& f);
    void Read(const nlohmann::json& j, nlohmann::json& v, const std::string&) { v = j; }
    double ReadNumber(const nlohmann::json& j, const std::string& f);
    /// A real number within ±MaxMagnitude, as a float.
    float ReadFloat(const nlohmann::json& j, const std::string& f);
    /// A whole number within [min, max].
    double ReadWhole(const nlohmann::json& j, const std::string& f, double min, double max);
    void AddRef(const nlohmann::json& j, const std::string& f,
                std::function<bool(GameObject*)> assign);

    template <class T>
    void Read(const nlohmann::json& j, T& v, const std::string& f) {
        if constexpr (std::is_enum_v<T>) {
            if (j.is_string()) {
                for (auto& [n, e] : EnumNames<T>::names())
                    if (j.get<std::string>() == n) {
                        v = e;
                        return;
                    }
                FailPath(f, "unknown name '" + j.get<std::string>() + "'");
            }
            using U = std::underlying_type_t<T>;
            v = static_cast<T>(static_cast<U>(ReadWhole(j, f, Lowest<U>(), Highest<U>())));
        } else if constexpr (std::is_integral_v<T>) {
            v = static_cast<T>(ReadWhole(j, f, Lowest<T>(), Highest<T>()));
        } else if constexpr (std::is_floating_point_v<T>) {
            v = static_cast<T>(ReadFloat(j, f));
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) FailPath(f, "expected a list");
            v.clear();
            v.resize(j.size());
            for (size_t i = 0; i < j.size(); ++i)
                Read(j[i], v[i], f + "[" + std::to_string(i) + "]");
        } else if constexpr (IsRef<T>::value) {
            using Target = typename IsRef<T>::Target;
            AddRef(j, f, [&v](GameObject* g) { return AssignRef<Target>(g, v); });
        } else {
            if (!j.is_object()) FailPath(f, "expected an object");
            Fields nested(j, file_, f, strict_, refs_, refBase_);
            v.Serialize(nested);
            nested.Finish();
        }
    }

    // The ends of an integer type as doubles that the type surely holds (2^63 - 1 is not a
    // double; its neighbour below is).
    template <class T>
    static double Lowest() {
        return static_cast<double>(std::numeric_limits<T>::min());
    }
    template <class T>
    static double Highest() {
        return sizeof(T) < 8
                   ? static_cast<double>(std::numeric_limits<T>::max())
                   : std::nextafter(static_cast<double>(std::numeric_limits<T>::max()), 0.0);
    }

    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsRef : std::false_type {};
    template <class T>
    struct IsRef<Ref<T>> : std::true_type {
        using Target = T;
    };
    template <class T>
    static bool AssignRef(GameObject* g, Ref<T>& out);

    const nlohmann::json& json_;
    std::string file_, context_;
    bool strict_;
    std::vector<PendingRef>* refs_;
    GameObject* refBase_;
    std::vector<std::string> seen_;
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T>
bool Fields::AssignRef(GameObject* g, Ref<T>& out) {
    if constexpr (std::is_same_v<T, GameObject>) {
        out = Ref<GameObject>(g);
        return true;
    } else if constexpr (std::is_same_v<T, Transform>) {
        static_assert(!std::is_same_v<T, Transform>, "refer to the GameObject instead");
        return false;
    } else {
        T* c = g ? g->GetComponent<T>() : nullptr;
        out = Ref<T>(c);
        return c != nullptr || g == nullptr;
    }
}
}  // namespace engine
