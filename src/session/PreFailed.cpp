/*
 * Awake looks for the price text, inactive children included, unless one is already set. OnEnable
 * then writes the session's cost, or the FailedCost already held when there is no session.
 */
#include "session/PreFailed.h"

#include <string>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "session/LevelManager.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(PreFailed)

void PreFailed::Awake() {
    if (!price)
        if (GameObject* g = gameObject()->Find("Price"))
            price = g->GetComponentInChildren<Text>(true);
}

void PreFailed::OnEnable() {
    if (LevelManager::Instance) FailedCost = LevelManager::Instance->FailedCost;
    if (price) price->SetText(std::to_string(FailedCost));
}
