#pragma once
// The pool settings asset ("Settings/PoolSettings"): the pool entries in priority order.
#include <string>
#include <vector>

#include "shared/ObjectPoolItem.h"

class PoolerScriptable {
  public:
    static constexpr const char* DefaultPath = "Settings/PoolSettings";
    /// The most instances one entry may make at start; each is a whole object tree.
    static constexpr int MaxAmount = 10000;

    std::vector<ObjectPoolItem> itemsToPool;

    /// Reads the asset and the tag of every entry's template. Throws engine::AssetError naming
    /// the file and the field when the asset is malformed, a template is missing or has no tag.
    static PoolerScriptable Load(const std::string& resourcePath = DefaultPath);

    /// The tag a template's root carries, following the templates it builds on ("Untagged" when
    /// none sets one). Throws engine::AssetError when a template is missing.
    static std::string TemplateTag(const std::string& templatePath);

    void Serialize(engine::Fields& f) { f("itemsToPool", itemsToPool); }
};
