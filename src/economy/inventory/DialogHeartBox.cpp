/*
 * Refreshes the heart count and countdown each time it is enabled, and switches its object off
 * when it wakes in the map scene.
 */
#include "economy/inventory/DialogHeartBox.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace Core::Inventory {

PONDLET_REGISTER_COMPONENT(DialogHeartBox)

void DialogHeartBox::Awake() {
    HeartBox::Awake();
    if (engine::SceneManager::activeSceneName() == "map") gameObject()->SetActive(false);
}

void DialogHeartBox::OnEnable() {
    HeartBox::OnEnable();
    CalculateAndUpdate();
}

}  // namespace Core::Inventory
