#include "session/LevelScriptable.h"

#include <limits>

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
    // A level that reads but cannot be played would sit in preparation or play for ever.
    const auto within = [&file](const char* field, int value, int min, int max) {
        if (value < min || value > max)
            throw AssetError(file, field,
                             "must be from " + std::to_string(min) + " to " + std::to_string(max) +
                                 ", not " + std::to_string(value));
    };
    within("Moves", level.Moves, 1, MaxCount);
    within("Collect", level.Collect, 1, MaxCount);
    within("ColorLimit", level.ColorLimit, 1, ColorCount);
    within("Stars[0]", level.Stars[0], 0, std::numeric_limits<int>::max());
    for (size_t i = 1; i < level.Stars.size(); ++i)
        if (level.Stars[i] < level.Stars[i - 1])
            throw AssetError(file, "Stars[" + std::to_string(i) + "]",
                             "must not be below the threshold before it");
    return level;
}
