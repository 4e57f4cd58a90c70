/*
 * Loads the pool entries from a JSON asset and fills in each used entry's tag from its template.
 * Fields are read first, then each entry is checked, and the finished settings are returned by
 * value; any fault leaves by exception, so no partly checked settings reach the caller.
 */
#include "shared/PoolerScriptable.h"

#include "engine/Resources.h"

using namespace engine;

PoolerScriptable PoolerScriptable::Load(const std::string& resourcePath) {
    const nlohmann::json& json = Resources::LoadJson(resourcePath);
    std::string file = Resources::PathOf(resourcePath).string();
    if (!json.is_object()) throw AssetError(file, "", "expected an object with \"itemsToPool\"");
    PoolerScriptable settings;
    Fields f(json, file, "", true);
    settings.Serialize(f);
    f.Finish();
    for (size_t i = 0; i < settings.itemsToPool.size(); ++i) {
        ObjectPoolItem& item = settings.itemsToPool[i];
        // An unused entry skips all the checks and keeps an empty tag.
        if (item.objectToPool.empty()) continue;
        std::string field = "itemsToPool[" + std::to_string(i) + "].objectToPool";
        if (item.amountToPool < 0 || item.amountToPool > MaxAmount)
            throw AssetError(file, "itemsToPool[" + std::to_string(i) + "].amountToPool",
                             "must be from 0 to " + std::to_string(MaxAmount) + ", not " +
                                 std::to_string(item.amountToPool));
        try {
            item.tag = TemplateTag(item.objectToPool);
        } catch (const AssetError& e) {
            // Rethrown so that the error points at the settings entry that named the template,
            // with the template's own fault kept in the text.
            throw AssetError(file, field, "template '" + item.objectToPool + "': " + e.what());
        }
        // The tag is the pool's lookup key, so an entry without one of its own could not be
        // requested distinctly.
        if (item.tag.empty() || item.tag == "Untagged")
            throw AssetError(file, field,
                             "template '" + item.objectToPool + "' has no tag to pool it by");
    }
    return settings;
}

std::string PoolerScriptable::TemplateTag(const std::string& templatePath) {
    std::string path = templatePath;
    // A template may build on another; its own tag wins over the one it builds on.
    for (int depth = 0; depth < 16; ++depth) {
        const nlohmann::json& desc = Resources::LoadJson(path);
        if (desc.contains("tag") && desc["tag"].is_string()) return desc["tag"].get<std::string>();
        if (!desc.contains("template") || !desc["template"].is_string()) return "Untagged";
        path = desc["template"].get<std::string>();
    }
    throw AssetError(Resources::PathOf(templatePath).string(), "template",
                     "templates build on each other too deeply");
}
