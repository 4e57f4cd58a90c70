#include "specials/Wire.h"

#include "board/FallingAction.h"
#include "board/IDestroyableComponent.h"
#include "engine/ComponentFactory.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Wire)

void Wire::Awake() {
    SpriteRenderers = gameObject()->GetComponentsInChildren<SpriteRenderer>(true);
}

void Wire::OnEnable() {
    for (SpriteRenderer* r : SpriteRenderers)
        r->SetSortingLayerName("Default");
    if (SpriteRenderers.size() <= 1 || transform().childCount() == 0) return;
    auto* inner = transform().GetChild(0)->gameObject()->GetComponentInChildren<Wire>(true);
    if (!inner) return;
    smallWire = inner->gameObject();
    inner->transform().SetLocalPosition({0, 0, 0});
    // The inner wire is reached only through the outer one.
    if (auto* c = inner->GetComponent<Collider2D>()) c->SetEnabled(false);
}

IDestroyableComponent* Wire::InnerLayer() const {
    GameObject* inner = smallWire.get();
    if (!inner || !inner->activeInHierarchy()) return nullptr;
    auto* d = inner->GetComponent<IDestroyableComponent>();
    // An inner layer already knocked off is gone, even while it is still falling.
    return d && !d->destroyed ? d : nullptr;
}

void Wire::Hit(Vector2 pos, std::function<void()> callback) {
    if (IDestroyableComponent* inner = InnerLayer()) {
        inner->Hit(pos, false, false);
        // It falls on its own, not carried by the outer wire, whose drawing it no longer is.
        if (GameObject* g = smallWire.get()) g->transform().SetParent(transform().parent(), true);
        // In place: the list only shrinks, so it keeps its room.
        SpriteRenderers.clear();
        gameObject()->GetComponentsInChildren(SpriteRenderers, true);
        StartCoroutine(WaitRoutine());
        return;
    }
    for (SpriteRenderer* r : SpriteRenderers)
        r->SetSortingLayerName("Item3");
    auto* fall = gameObject()->AddComponent<FallingAction>();
    fall->callback = std::move(callback);
}

Routine Wire::WaitRoutine() {
    co_await WaitForSeconds(kBlockSeconds);
    Wait();
}

void Wire::Wait() {
    if (auto* d = GetComponent<IDestroyableComponent>()) d->destroyed = false;
}
