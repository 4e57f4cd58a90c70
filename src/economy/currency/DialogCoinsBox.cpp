/*
 * Runs the base setup, then switches its own object off when the map scene is active; elsewhere
 * each enabling plays the inherited bump.
 */
#include "economy/currency/DialogCoinsBox.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace Core::Currency {

PONDLET_REGISTER_COMPONENT(DialogCoinsBox)

void DialogCoinsBox::Awake() {
    CoinsBox::Awake();
    if (engine::SceneManager::activeSceneName() == "map") gameObject()->SetActive(false);
}

void DialogCoinsBox::OnEnable() {
    UpdateUI();
}

}  // namespace Core::Currency
