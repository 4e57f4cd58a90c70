#pragma once
// Scenes and templates described in JSON, and the one active scene.
//
// An object description: {"name", "tag", "layer" (name or number), "active", "position" [x, y(,
// z)], "rotation" (degrees), "scale" (number or [x, y]), "components": [{"type": "Class",
// fields...}], "children": [descriptions]}. {"template": "Prefabs/Name", ...} builds that template
// and then applies the other keys as overrides (component entries of a type the template has merge
// into it). A scene file is {"include": ["Scenes/Other"], "objects": [descriptions]}.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

class SceneManager {
  public:
    /// Loads "Scenes/<name>" at the end of the current frame; the last request wins.
    static void LoadScene(const std::string& name);
    /// Replaces the scene now (start-up and tests). Throws AssetError on a bad file, leaving an
    /// empty scene.
    static void LoadSceneNow(const std::string& name);
    static const std::string& activeSceneName();
    static bool loadPending();
    /// Engine: performs a requested load (end of frame).
    static void ApplyPendingLoad();
    /// Forgets the active scene and a requested load, as at start-up (Engine::Reset).
    static void Forget();

    /// A live copy of a template ("Prefabs/Item"), awake and enabled if its parent is active.
    /// Throws AssetError when the template is missing or malformed.
    static GameObject* Instantiate(const std::string& templatePath, GameObject* parent = nullptr);
    static GameObject* Instantiate(const std::string& templatePath, Vector3 position,
                                   GameObject* parent = nullptr);
    /// Builds an object from a description (as found in a scene file).
    static GameObject* Build(const nlohmann::json& description, const std::string& file,
                             GameObject* parent = nullptr);

    /// Raised after a scene has been built and activated; the argument is its name.
    static Event<const std::string&>& sceneLoaded();
    /// Raised before the current scene's objects are destroyed.
    static Event<const std::string&>& sceneUnloading();
};

}  // namespace engine
