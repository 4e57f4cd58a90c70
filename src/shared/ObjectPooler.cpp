/*
 * Keeps instances of templates in one list and hands them out by tag, treating a switched-off
 * object as free. Enabling loads the entries, Start fills the pool to each entry's amount, and
 * later requests reuse a free instance or build one through CreatePooledObject. There is no return
 * call: an object becomes available again when it is switched off. The public requests load the
 * settings themselves if they arrive before the component is enabled.
 */
#include "shared/ObjectPooler.h"

#include <algorithm>
#include <exception>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "utility/SceneInstance.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(ObjectPooler)

ObjectPooler* ObjectPooler::Instance = nullptr;

void ObjectPooler::Serialize(Fields& f) {
    f("rootPoolName", rootPoolName)("settingsPath", settingsPath);
}

void ObjectPooler::OnEnable() {
    LoadFromScriptable();
    Utility::SceneInstance::Claim(Instance, this);
}

void ObjectPooler::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

void ObjectPooler::LoadFromScriptable() {
    // Set before the attempt, so a bad asset is logged once here and not loaded again by each
    // later request.
    loaded_ = true;
    try {
        PoolSettings = PoolerScriptable::Load(settingsPath);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Pool settings not loaded: ") + e.what());
        PoolSettings = PoolerScriptable{};
    }
    itemsToPool = PoolSettings.itemsToPool;
}

void ObjectPooler::Start() {
    ClearNullElements();
    for (const ObjectPoolItem& item : itemsToPool) {
        if (item.objectToPool.empty()) continue;
        // Existing instances count toward the amount, including those made by an earlier WarmUp.
        // The count goes by tag, so entries sharing a tag share it: from an empty pool, amounts of
        // 10 and 15 make 10 and then 5 more.
        auto have = std::count_if(pooledObjects.begin(), pooledObjects.end(),
                                  [&](auto& o) { return o && o->CompareTag(item.tag); });
        for (auto i = have; i < item.amountToPool; ++i)
            if (!CreatePooledObject(item)) break;
    }
}

void ObjectPooler::ClearNullElements() {
    // An object waiting for destruction counts as gone already; otherwise it could be handed out
    // and vanish soon after.
    std::erase_if(pooledObjects,
                  [](const Ref<GameObject>& o) { return !o || o->destroyPending(); });
}

GameObject* ObjectPooler::GetParentPoolObject(const std::string& objectPoolName) {
    // Inactive holders are searched too, so a switched-off holder is reused instead of duplicated.
    if (GameObject* holder = GameObject::FindIncludingInactive(objectPoolName)) return holder;
    GameObject* holder = GameObject::Create(objectPoolName);
    if (objectPoolName != rootPoolName) holder->transform().SetParent(&transform(), false);
    return holder;
}

GameObject* ObjectPooler::CreatePooledObject(const ObjectPoolItem& item) {
    GameObject* holder = GetParentPoolObject(item.poolName);
    GameObject* obj = nullptr;
    try {
        obj = SceneManager::Instantiate(item.objectToPool, holder);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Pool could not make '") + item.objectToPool +
                        "': " + e.what());
        return nullptr;
    }
    // Being switched off is what marks the new instance as free.
    obj->SetActive(false);
    pooledObjects.emplace_back(obj);
    return obj;
}

int ObjectPooler::WarmUp(const std::string& tag, int count) {
    ClearNullElements();
    if (!loaded_) LoadFromScriptable();
    int have = static_cast<int>(std::count_if(pooledObjects.begin(), pooledObjects.end(),
                                              [&](auto& o) { return o->CompareTag(tag); }));
    // Only the first matching entry that may grow is used; an entry barred from growing is passed
    // over in favour of a later one.
    auto it = std::find_if(itemsToPool.begin(), itemsToPool.end(), [&](const ObjectPoolItem& i) {
        return !i.objectToPool.empty() && i.tag == tag && i.shouldExpand;
    });
    if (it == itemsToPool.end()) return have;
    // Copied: making an instance may run code that reloads the definitions.
    const ObjectPoolItem item = *it;
    // The max keeps a negative difference from turning into a huge unsigned size: with 8 existing
    // and 5 asked for, nothing is added.
    pooledObjects.reserve(pooledObjects.size() + static_cast<size_t>(std::max(0, count - have)));
    for (; have < count; ++have)
        if (!CreatePooledObject(item)) break;
    return have;
}

GameObject* ObjectPooler::GetPooledObject(const std::string& tag, bool active, bool canBeActive) {
    // Must come before the search, which dereferences each entry without a null check.
    ClearNullElements();
    GameObject* chosen = nullptr;
    for (auto& ref : pooledObjects) {
        GameObject* o = ref.get();
        if ((canBeActive || !o->activeSelf()) && o->CompareTag(tag)) {
            chosen = o;
            break;
        }
    }
    if (!loaded_) LoadFromScriptable();
    if (!chosen) {
        auto it =
            std::find_if(itemsToPool.begin(), itemsToPool.end(), [&](const ObjectPoolItem& i) {
                return !i.objectToPool.empty() && i.tag == tag && i.shouldExpand;
            });
        if (it == itemsToPool.end()) return nullptr;
        // Copied: making the instance may run code that reloads the definitions.
        ObjectPoolItem item = *it;
        chosen = CreatePooledObject(item);
        if (!chosen) return nullptr;
    }
    // With `active` false the object still counts as free, so a second request before it is
    // switched on can return the same one.
    chosen->SetActive(active);
    return chosen;
}
