/*
 * Tells whether controls may respond by walking up the parents: one enabled group with
 * interactable false, on the object itself or on an ancestor, is enough to refuse.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(CanvasGroup)

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->parent())
        if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled() && !cg->interactable)
            return false;
    return true;
}

void CanvasGroup::Serialize(Fields& f) {
    f("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
