#include "board/ItemAnimEvents.h"

#include "board/Item.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(ItemAnimEvents)

void ItemAnimEvents::Awake() {
    if (item) return;
    // The relay sits on the visual child; its item is on the parent.
    for (GameObject* g = gameObject(); g && !item; g = g->parent())
        item = g->GetComponent<Item>();
}

void ItemAnimEvents::Serialize(Fields& f) {
    f("item", item);
}

void ItemAnimEvents::SetAnimationDestroyingFinished() {
    if (item) item->SetAnimationDestroyingFinished();
}
