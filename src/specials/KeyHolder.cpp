/*
 * Takes a key from the pool when the scene gave none, carries it as a child, and on a hit starts
 * it and lets it go before calling back.
 */
#include "specials/KeyHolder.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "shared/ObjectPooler.h"
#include "specials/Key.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(KeyHolder)

void KeyHolder::Serialize(Fields& f) {
    f("key", key);
}

void KeyHolder::Start() {
    if (key) return;
    GameObject* k =
        ObjectPooler::Instance ? ObjectPooler::Instance->GetPooledObject("key", true) : nullptr;
    if (!k) {
        Debug::LogWarning("Key holder '" + gameObject()->name() + "': no key to carry");
        return;
    }
    // Moved first, because the parenting below keeps the world position.
    k->transform().SetPosition(transform().position());
    k->transform().SetParent(&transform(), true);
    key = k;
}

void KeyHolder::Hit(Vector2 /*pos*/, std::function<void()> callback) {
    if (GameObject* k = key.get()) {
        // Cleared before the key starts, so a second hit finds none and just runs the callback.
        key.reset();
        if (auto* flying = k->GetComponent<Key>()) flying->StartKey();
        // Let go before the holder is switched off, which would stop the flight.
        k->transform().SetParent(nullptr, true);
    }
    if (callback) callback();
}
