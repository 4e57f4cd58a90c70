#include "specials/FlowerItem.h"

#include <string>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "shared/ObjectPooler.h"
#include "specials/FlowerFly.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(FlowerItem)

void FlowerItem::Hit(Vector2 /*pos*/, std::function<void()> callback) {
    static const std::string tag = "flower";
    if (ObjectPooler::Instance)
        if (GameObject* g = ObjectPooler::Instance->GetPooledObject(tag, true, false)) {
            if (auto* fly = g->GetComponent<FlowerFly>())
                fly->Launch(transform().position(), nullptr);
            else
                g->SetActive(false);
        }
    if (callback) callback();
}
