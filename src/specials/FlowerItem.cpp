#include "specials/FlowerItem.h"

#include <string>

#include "board/Item.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "shared/ObjectPooler.h"
#include "specials/FlowerFly.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(FlowerItem)

namespace {
// Items of kind FLOWER live on the board, below the specials: they launch through this hook.
[[maybe_unused]] const bool kInstalled = (Item::launchFlower = &FlowerItem::LaunchFlower, true);
}  // namespace

void FlowerItem::LaunchFlower(Vector2 from) {
    static const std::string tag = "flower";
    if (!ObjectPooler::Instance) return;
    GameObject* g = ObjectPooler::Instance->GetPooledObject(tag, true, false);
    if (!g) return;
    if (auto* fly = g->GetComponent<FlowerFly>())
        fly->Launch(from, nullptr);
    else
        g->SetActive(false);
}

void FlowerItem::Hit(Vector2 /*pos*/, std::function<void()> callback) {
    LaunchFlower(transform().position());
    if (callback) callback();
}
