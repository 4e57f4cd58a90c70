/*
 * Swaps the hidden ball for a pooled one at the same position. The callback runs even when the
 * pool yields nothing, so whoever waits for the hit is not left hanging.
 */
#include "specials/SecretItem.h"

#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "shared/IPoolableComponent.h"
#include "shared/ObjectPooler.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(SecretItem)

void SecretItem::Hit(Vector2 /*pos*/, std::function<void()> callback) {
    GameObject* item =
        ObjectPooler::Instance ? ObjectPooler::Instance->GetPooledObject(ItemTag) : nullptr;
    if (!item) {
        Debug::LogWarning(std::string("Secret item: the pool has no '") + ItemTag +
                          "' to turn into");
    } else if (auto* poolable = item->GetComponent<IPoolableComponent>()) {
        // A poolable ball is given its place through its own setup; another object is just moved
        // there.
        poolable->SetupFromPool(transform().position());
    } else {
        item->transform().SetPosition(transform().position());
    }
    if (callback) callback();
}
