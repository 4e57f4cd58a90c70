#pragma once
// The scene's object pool: every short-lived object (items, popups, effects, line pieces, keys,
// diamonds) is made once, switched off when done and handed out again by its template's tag.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "shared/ObjectPoolItem.h"
#include "shared/PoolerScriptable.h"

class ObjectPooler : public engine::Component {
  public:
    static ObjectPooler* Instance;
    static constexpr const char* DefaultRootObjectPoolName = "Pooled Objects";

    /// Holders with this name stay scene roots instead of children of the pool.
    std::string rootPoolName = DefaultRootObjectPoolName;
    /// Every instance made, in creation order.
    std::vector<engine::Ref<engine::GameObject>> pooledObjects;
    std::vector<ObjectPoolItem> itemsToPool;
    PoolerScriptable PoolSettings;
    /// Resource path of the settings asset.
    std::string settingsPath = PoolerScriptable::DefaultPath;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

    /// The first free instance carrying `tag` (any instance when `canBeActive`), else a new one
    /// from the first growing entry of that tag; switched on or off as `active` asks. Null when
    /// no entry has the tag or its entry may not grow.
    engine::GameObject* GetPooledObject(const std::string& tag, bool active = true,
                                        bool canBeActive = false);
    /// Makes switched-off instances of `tag` from its growing entry until `count` exist, so that
    /// play takes them without growing the pool. Returns how many exist (fewer when the entry
    /// is missing, may not grow or fails to build).
    int WarmUp(const std::string& tag, int count);
    /// Makes one switched-off instance of the entry under its holder and records it.
    engine::GameObject* CreatePooledObject(const ObjectPoolItem& item);
    /// The holder object named `objectPoolName`, made when the scene has none.
    engine::GameObject* GetParentPoolObject(const std::string& objectPoolName);
    /// Drops instances that were destroyed.
    void ClearNullElements();
    /// Loads the settings asset into `itemsToPool`. A bad asset is logged and leaves no entries.
    void LoadFromScriptable();

  private:
    bool loaded_ = false;
};
