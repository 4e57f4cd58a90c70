#include "session/LevelScriptable.h"

#include "engine/Resources.h"

using namespace engine;

std::string LevelScriptable::ResourcePath(int level) {
    return "Levels/level" + std::to_string(level);
}

LevelScriptable LevelScriptable::Load(const std::string& resourcePath) {
    const nlohmann::json& json = Resources::LoadJson(resourcePath);
    std::string file = Resources::PathOf(resourcePath).string();
    if (!json.is_object()) throw AssetError(file, "", "a level asset is a JSON object");
    LevelScriptable level;
    Fields f(json, file, "", true);
    level.Serialize(f);
    f.Finish();
    // Stars are read as a whole list, so an asset with fewer keeps none of the defaults.
    if (level.Stars.size() != 3)
        throw AssetError(file, "Stars",
                         "needs exactly three score thresholds (one, two and three stars), found " +
                             std::to_string(level.Stars.size()));
    return level;
}
