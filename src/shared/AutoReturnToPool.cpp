/*
 * Each enable starts a coroutine that waits out `lifetime` and then deactivates the object, so
 * reuse begins a new wait.
 */
#include "shared/AutoReturnToPool.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(AutoReturnToPool)

void AutoReturnToPool::Serialize(Fields& f) {
    f("lifetime", lifetime);
}

void AutoReturnToPool::OnEnable() {
    StartCoroutine(ReturnLater());
}

Routine AutoReturnToPool::ReturnLater() {
    co_await WaitForSeconds(lifetime);
    gameObject()->SetActive(false);
}
