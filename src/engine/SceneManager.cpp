/*
 * Turns JSON descriptions into game objects in three stages: build the objects and fill their
 * components, resolve the references between them, then activate. References queue in the builder
 * while objects are made, because a path may name an object that comes later in the file. World's
 * building flag is up during the first two stages and restored before the third. Scene loads are
 * requested by name and carried out later by ApplyPendingLoad, while templates and loose
 * descriptions are built at once. The active scene name, the pending request and the instantiation
 * depth are file-level state shared by the static methods.
 */
#include "engine/SceneManager.h"

#include <cstdint>
#include <optional>
#include <set>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {

// Empty when no scene has been loaded since start-up or Forget; LoadSceneNow then raises no
// unloading event.
std::string gActive;
std::optional<std::string> gPending;

/// The text under `key` of an object description, `fallback` when absent; any other value is an
/// error naming the file and the field.
std::string TextOf(const nlohmann::json& desc, const char* key, std::string fallback,
                   const std::string& file, const std::string& context) {
    // A description that is no object yields the fallback here, so that the caller can report the
    // wrong shape itself. A key that is present but null is no text and throws.
    if (!desc.is_object()) return fallback;
    auto it = desc.find(key);
    if (it == desc.end()) return fallback;
    if (!it->is_string())
        throw AssetError(file, context.empty() ? key : context + "." + key,
                         std::string("expected a text, not ") + it->type_name());
    return it->get<std::string>();
}

// Builds one scene, template or description. References pile up in refs_ across nested templates
// and included scenes, so ResolveRefs must run once after the last object is built.
class Builder {
  public:
    explicit Builder(std::string file) : file_(std::move(file)) {}

    // With a "template" key the template is built first and this description is then applied on
    // top. References inside the template resolve from the template's root, but those in the
    // overrides resolve from refBase, the base of the surrounding description.
    GameObject* BuildObject(const nlohmann::json& desc, GameObject* parent, GameObject* refBase,
                            const std::string& context) {
        if (!desc.is_object()) throw AssetError(file_, context, "expected an object description");
        GameObject* obj;
        GameObject* base = refBase;
        if (desc.contains("template")) {
            const auto& t = desc["template"];
            if (!t.is_string())
                throw AssetError(file_, context + ".template", "expected a template path");
            obj = BuildTemplate(t.get<std::string>(), parent);
        } else {
            obj = GameObject::Create(TextOf(desc, "name", "GameObject", file_, context), parent);
        }
        Apply(desc, obj, base, context);
        return obj;
    }

    // stack_ holds the templates now being built, from the outermost inwards. A path is erased
    // when its template is done, so the same template may occur twice side by side but not inside
    // itself.
    GameObject* BuildTemplate(const std::string& path, GameObject* parent) {
        if (stack_.count(path))
            throw AssetError(file_, "template", "template '" + path + "' contains itself");
        const nlohmann::json& desc = Resources::LoadJson(path);
        stack_.insert(path);
        std::string saved = file_;
        // Errors from here on name the template's file. A throw skips the restore below, so file_
        // still names the innermost file when LoadSceneNow reports a JSON error.
        file_ = Resources::PathOf(path).string();
        // References inside a template are relative to the template's root.
        GameObject* obj;
        if (!desc.is_object()) throw AssetError(file_, "", "a template is an object description");
        if (desc.contains("template")) {
            obj = BuildTemplate(TextOf(desc, "template", "", file_, ""), parent);
        } else {
            // Without a name the last path part serves: "Prefabs/Ball" gives "Ball". Without a
            // slash rfind returns npos, npos + 1 wraps to 0 and the whole path is used.
            obj = GameObject::Create(
                TextOf(desc, "name", path.substr(path.rfind('/') + 1), file_, ""), parent);
        }
        Apply(desc, obj, obj, TextOf(desc, "name", "root", file_, ""));
        file_ = saved;
        stack_.erase(path);
        return obj;
    }

    // Runs once for a plain object and once more for each layer of template overrides, so it must
    // leave alone what a description does not mention.
    void Apply(const nlohmann::json& desc, GameObject* obj, GameObject* refBase,
               const std::string& context) {
        Fields f(desc, file_, context, true);
        // Starting from the object's present values makes an absent key keep what an earlier
        // template layer set.
        std::string name = obj->name(), tag = obj->tag();
        bool active = obj->activeSelf();
        Vector3 position = obj->transform().localPosition();
        float rotation = obj->transform().localRotation();
        f("name", name)("tag", tag)("active", active)("position", position)("rotation", rotation);
        obj->SetName(name);
        obj->SetTag(tag);
        obj->transform().SetLocalPosition(position);
        obj->transform().SetLocalRotation(rotation);
        if (!active) obj->SetActive(false);
        if (desc.contains("layer")) {
            const auto& l = desc["layer"];
            // Stays -1 for a value that is neither text nor integer, so the range check below
            // rejects that too.
            int layer = -1;
            if (l.is_string()) {
                layer = LayerMask::NameToLayer(l.get<std::string>());
            } else if (l.is_number_integer()) {
                // Compared before any narrowing, so 4294967297 is not layer 1.
                const auto n = l.get<std::int64_t>();
                if (n >= 0 && n <= 31) layer = static_cast<int>(n);
            }
            if (layer < 0 || layer > 31)
                throw AssetError(file_, context + ".layer", "unknown layer");
            obj->SetLayer(layer);
        }
        // A single number scales x and y and leaves z at 1: 2 gives (2, 2, 1).
        if (desc.contains("scale")) {
            const auto& s = desc["scale"];
            if (s.is_number()) {
                float k = 1;
                f("scale", k);
                obj->transform().SetLocalScale({k, k, 1});
            } else {
                Vector3 v{1, 1, 1};
                const nlohmann::json wrapped{{"scale", s}};
                Fields sf(wrapped, file_, context, true);
                sf("scale", v);
                // Only a three-element list sets z itself; [2, 3] ends as (2, 3, 1).
                if (!(s.is_array() && s.size() == 3)) v.z = 1;
                obj->transform().SetLocalScale(v);
            }
        }
        if (desc.contains("components")) {
            const auto& list = desc["components"];
            if (!list.is_array())
                throw AssetError(file_, context + ".components", "expected a list");
            for (size_t i = 0; i < list.size(); ++i)
                ApplyComponent(list[i], obj, refBase, context);
        }
        // Children listed in an override are added beside those the template made; they are not
        // matched by name.
        if (desc.contains("children")) {
            const auto& list = desc["children"];
            if (!list.is_array()) throw AssetError(file_, context + ".children", "expected a list");
            for (size_t i = 0; i < list.size(); ++i) {
                // The index stands in for a missing name only in error messages: the second
                // unnamed child of "Menu" is reported as "Menu/1", while the object itself is
                // called "GameObject".
                const std::string childName =
                    TextOf(list[i], "name", std::to_string(i), file_,
                           context + ".children[" + std::to_string(i) + "]");
                BuildObject(list[i], obj, refBase, context + "/" + childName);
            }
        }
        // These keys are handled by hand here or in the callers rather than read through f in
        // every case.
        f.Finish({"layer", "scale", "components", "children", "template"});
    }

    // Reuses a component of the same type if the object has one, which is how overrides merge into
    // a template. It follows that a second entry of that type in one list writes to the same
    // component instead of adding another.
    void ApplyComponent(const nlohmann::json& cj, GameObject* obj, GameObject* refBase,
                        const std::string& context) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            throw AssetError(file_, context + ".components", "each component needs a \"type\"");
        std::string type = cj["type"].get<std::string>();
        Component* target = nullptr;
        for (auto& c : obj->components())
            if (c->typeName() == type) target = c.get();
        if (!target) {
            auto made = ComponentFactory::Create(type);
            if (!made)
                throw AssetError(file_, context + "." + type,
                                 "unknown component type '" + type + "'");
            target = obj->AddComponent(std::move(made));
        }
        Fields f(cj, file_, context + "." + type, true, &refs_, refBase);
        target->Serialize(f);
        f.Finish({"type"});
    }

    // A path of "." or nothing means the base itself. Other paths are searched from the base,
    // unless a leading slash or a missing base sends them to the whole world: "/Menu/Title" is
    // looked up as "Menu/Title". Scene objects outside templates have no base, so "." fails for
    // them.
    void ResolveRefs() {
        for (auto& r : refs_) {
            GameObject* g = nullptr;
            if (r.path == "." || r.path.empty()) {
                g = r.base;
            } else if (r.base && r.path[0] != '/') {
                g = r.base->Find(r.path);
            } else {
                std::string p = r.path[0] == '/' ? r.path.substr(1) : r.path;
                g = GameObject::FindIncludingInactive(p);
            }
            if (!g) throw AssetError(r.file, r.field, "no object at path '" + r.path + "'");
            if (!r.assign(g))
                throw AssetError(r.file, r.field,
                                 "object '" + r.path + "' lacks the component asked for");
        }
        refs_.clear();
    }

    std::string file_;
    std::vector<PendingRef> refs_;
    std::set<std::string> stack_;
};

// An object that is inactive, or sits under an inactive parent, is left unactivated.
void ActivateBuilt(GameObject* obj) {
    if (obj && obj->activeInHierarchy()) World::Get().Activate(obj);
}

// Objects may instantiate templates as they wake (a ball its selection ring). A template whose
// objects, through such wakes, build that template again would recurse until the stack ran out;
// past this depth it is an error naming the template.
constexpr int kMaxInstantiateDepth = 32;
// Counts Instantiate calls in progress. A builder's stack_ cannot see such loops, since each call
// has a builder of its own.
int gInstantiateDepth = 0;

// Must outlive the activation, not just the build, because the nested calls come from waking
// objects. The check precedes the increment: a throwing constructor gets no destructor call, so
// the count stays balanced.
struct InstantiateScope {
    explicit InstantiateScope(const std::string& templatePath) {
        if (gInstantiateDepth >= kMaxInstantiateDepth)
            throw AssetError(Resources::PathOf(templatePath).string(), "",
                             "templates build one another more than " +
                                 std::to_string(kMaxInstantiateDepth) +
                                 " deep (does a template build itself as it wakes?)");
        ++gInstantiateDepth;
    }
    ~InstantiateScope() { --gInstantiateDepth; }
    InstantiateScope(const InstantiateScope&) = delete;
    InstantiateScope& operator=(const InstantiateScope&) = delete;
};

// Restores the former value instead of false, so a build nested in another leaves the flag up for
// the outer one.
struct BuildingScope {
    bool saved;
    BuildingScope() : saved(World::Get().building) { World::Get().building = true; }
    ~BuildingScope() { World::Get().building = saved; }
};

// Included scenes are built before the file's own objects and so come first in built, which is
// also the activation order. built receives root objects only.
void BuildSceneFile(const std::string& resource, Builder& b, std::set<std::string>& seen,
                    std::vector<GameObject*>& built) {
    if (seen.count(resource)) return;
    // Marked before the includes are followed, so scenes that include each other end here and one
    // included twice is built once.
    seen.insert(resource);
    const nlohmann::json& scene = Resources::LoadJson(resource);
    std::string file = Resources::PathOf(resource).string();
    if (!scene.is_object()) throw AssetError(file, "", "a scene is an object with \"objects\"");
    b.file_ = file;
    if (scene.contains("include")) {
        // The JSON library iterates a lone text as one element, so "include" may also be a single
        // path.
        for (auto& inc : scene["include"]) {
            if (!inc.is_string()) throw AssetError(file, "include", "expected scene paths");
            BuildSceneFile(inc.get<std::string>(), b, seen, built);
            // The recursion left file_ at the included scene.
            b.file_ = file;
        }
    }
    Fields top(scene, file, "", true);
    top.Finish({"include", "objects"});
    if (!scene.contains("objects")) return;
    const auto& objects = scene["objects"];
    if (!objects.is_array()) throw AssetError(file, "objects", "expected a list");
    for (size_t i = 0; i < objects.size(); ++i) {
        const std::string name = TextOf(objects[i], "name", std::to_string(i), file,
                                        "objects[" + std::to_string(i) + "]");
        built.push_back(b.BuildObject(objects[i], nullptr, nullptr, name));
        b.file_ = file;
    }
}

}  // namespace

// A static inside the function exists from its first use, so handlers can be added regardless of
// initialisation order.
Event<const std::string&>& SceneManager::sceneLoaded() {
    static Event<const std::string&> e;
    return e;
}

Event<const std::string&>& SceneManager::sceneUnloading() {
    static Event<const std::string&> e;
    return e;
}

void SceneManager::LoadScene(const std::string& name) {
    gPending = name;
}
const std::string& SceneManager::activeSceneName() {
    return gActive;
}
bool SceneManager::loadPending() {
    return gPending.has_value();
}

void SceneManager::ApplyPendingLoad() {
    if (!gPending) return;
    std::string name = *gPending;
    // Cleared before loading, so that a LoadScene made by a waking object or a sceneLoaded handler
    // stays pending for the next call.
    gPending.reset();
    LoadSceneNow(name);
}

void SceneManager::Forget() {
    gActive.clear();
    gPending.reset();
}

void SceneManager::LoadSceneNow(const std::string& name) {
    if (!gActive.empty()) sceneUnloading().Invoke(gActive);
    World::Get().ClearScene();
    // A scene always starts running, even when the last one was left from a paused menu.
    Time::timeScale = 1.0f;
    gActive = name;
    std::vector<GameObject*> built;
    // Declared outside the try block so that the handler can still read file_.
    Builder b("");
    try {
        BuildingScope scope;
        std::set<std::string> seen;
        BuildSceneFile("Scenes/" + name, b, seen, built);
        // Runs after all includes are built, so references may cross scene files.
        b.ResolveRefs();
    } catch (const nlohmann::json::exception& e) {
        // A value read past the builder's own checks: still named by its file.
        World::Get().ClearScene();
        throw AssetError(b.file_, "", e.what());
    } catch (...) {
        World::Get().ClearScene();
        throw;
    }
    // Waits until the references are set and the building flag is restored, so waking objects find
    // the whole scene in place.
    for (GameObject* g : built)
        ActivateBuilt(g);
    sceneLoaded().Invoke(name);
}

GameObject* SceneManager::Instantiate(const std::string& templatePath, GameObject* parent) {
    InstantiateScope depth(templatePath);
    GameObject* obj = nullptr;
    {
        BuildingScope scope;
        Builder b(Resources::PathOf(templatePath).string());
        try {
            obj = b.BuildTemplate(templatePath, parent);
            b.ResolveRefs();
        } catch (...) {
            if (obj) {
                World::Get().QueueDestroy(obj);
                World::Get().FlushDestroys();
            }
            throw;
        }
    }
    // Within an outer build the flag is still up and the object is not activated here.
    if (!World::Get().building) ActivateBuilt(obj);
    return obj;
}

GameObject* SceneManager::Instantiate(const std::string& templatePath, Vector3 position,
                                      GameObject* parent) {
    InstantiateScope depth(templatePath);
    GameObject* obj = nullptr;
    {
        BuildingScope scope;
        Builder b(Resources::PathOf(templatePath).string());
        obj = b.BuildTemplate(templatePath, parent);
        // Replaces the template's own position before activation, so components wake at the
        // requested place.
        obj->transform().SetPosition(position);
        b.ResolveRefs();
    }
    if (!World::Get().building) ActivateBuilt(obj);
    return obj;
}

// The description has no reference base, so its paths are searched in the whole world; file only
// names the source in errors.
GameObject* SceneManager::Build(const nlohmann::json& description, const std::string& file,
                                GameObject* parent) {
    GameObject* obj = nullptr;
    {
        BuildingScope scope;
        Builder b(file);
        obj = b.BuildObject(description, parent, nullptr,
                            TextOf(description, "name", "object", file, ""));
        b.ResolveRefs();
    }
    if (!World::Get().building) ActivateBuilt(obj);
    return obj;
}

}  // namespace engine
