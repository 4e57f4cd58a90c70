/*
 * Counts the diamonds a level's scene can yield and stores the total as Collect, in the loaded
 * asset and in its JSON file. Run loads the scene first, because both the settings and the pieces
 * to count come from it, then ComputeCollectables counts and writes. Failures are thrown, not
 * returned, so Run gives back 0 or nothing.
 */
#include "app/CollectablesCommand.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "specials/Diamond.h"
#include "specials/Lock.h"
#include "specials/NestedBig.h"
#include "specials/NestedSmall.h"

using namespace engine;

int CollectablesCommand::Run(int level) {
    const std::string scene = "level" + std::to_string(level);
    SceneManager::LoadSceneNow(scene);
    LevelSettings* settings = LevelSettings::Instance;
    if (!settings) throw std::runtime_error("Scenes/" + scene + " has no LevelSettings");
    const int collect = ComputeCollectables(*settings);
    std::printf("pondlet: level %d: Collect = %d\n", level, collect);
    return 0;
}

int CollectablesCommand::ComputeCollectables(LevelSettings& settings) {
    if (!settings.LevelScriptable) settings.LoadLevel(0);
    // LoadLevel reports failure by leaving the asset null, with the reason kept in loadError.
    if (!settings.LevelScriptable) throw settings.loadError();
    // Everything placed in the scene counts, switched off or not.
    size_t diamonds = 0, smallBoxes = 0, bigBoxes = 0, locks = 0;
    for (auto& root : World::Get().roots()) {
        diamonds += root->GetComponentsInChildren<Diamond>(true).size();
        smallBoxes += root->GetComponentsInChildren<NestedSmall>(true).size();
        bigBoxes += root->GetComponentsInChildren<NestedBig>(true).size();
        locks += root->GetComponentsInChildren<Lock>(true).size();
    }
    // For example, 3 free diamonds, 2 small boxes, 1 big box and 1 lock give 3 + 2 + 2 + 1 = 8.
    const int collect = CollectablesOf(static_cast<int>(diamonds), static_cast<int>(smallBoxes),
                                       static_cast<int>(bigBoxes), static_cast<int>(locks));
    settings.LevelScriptable->Collect = collect;

    const std::string resource = ::LevelScriptable::ResourcePath(settings.loadedLevel);
    const std::filesystem::path file = Resources::PathOf(resource);
    auto text = Resources::ReadText(file);
    if (!text) throw AssetError(file.string(), "", "cannot read the level asset");
    // The ordered kind keeps the keys as the file has them; plain json would sort them by name and
    // reshuffle the asset.
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        throw AssetError(file.string(), "", std::string("not valid JSON: ") + e.what());
    }
    // Replaces the value in place, or adds the key at the end when the file has none.
    json["Collect"] = collect;
    try {
        AtomicFile::Write(file, json.dump(2) + '\n');
    } catch (const FileWriteError& e) {
        throw AssetError(file.string(), "Collect", e.what());
    }
    // Otherwise a later load could be served the cached asset with the old count.
    Resources::ClearCache();
    return collect;
}
