// Templates: the first byte picks one of the shipped templates ("Prefabs/..."), the rest
// replaces it. A level is loaded (its pools and board build the shipped templates, the fuzzed
// one among them where the level uses it), the template is built once more in the level, and a
// few frames run. A bad template stops with an error naming a file.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace {

// "Prefabs/Items/Item", ... in a fixed order, so that a selector byte means the same template
// on every machine.
const std::vector<std::string>& Templates() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        const auto root = fuzz::AssetFolder();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Prefabs")) {
            if (entry.path().extension() != ".json") continue;
            // Lexically: the entries are links to the shipped files, which must not be followed.
            auto rel = entry.path().lexically_relative(root).replace_extension();
            out.push_back(rel.generic_string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }();
    return names;
}

}  // namespace

PONDLET_FUZZ_TARGET(templates) {
    const auto& names = Templates();
    const fuzz::Selected pick = fuzz::Select(input, names.size());
    const std::string& name = names[pick.index];
    fuzz::WriteAsset(name + ".json", pick.rest);
    fuzz::InstallHeadlessSystems();
    try {
        engine::SceneManager::LoadSceneNow("level1");
        engine::Engine::RunFrames(1);
        engine::SceneManager::Instantiate(name, engine::Vector3{0, 0, 0});
    } catch (const engine::AssetError& e) {
        fuzz::RequireNamesFile(e, fuzz::AssetFolder().string());
        return;
    }
    engine::Engine::RunFrames(10);
}
