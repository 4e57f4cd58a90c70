/*
 * Turns a hit into one immediate blast: it raises the fired event, gathers the items in a circle,
 * starts the wave and then hits the items, all before the callback runs. CollectDestroyItems does
 * the gathering both for the real blast and for GetDestroyItems, which only reports. The member
 * vectors are refilled for each blast, so their contents last no longer than that.
 */
#include "specials/SpiralBomb.h"

#include <algorithm>

#include "board/IDestroyableComponent.h"
#include "board/IHighlightableComponent.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "shared/ObjectPooler.h"
#include "specials/ExplosionWaveEffect.h"
#include "specials/Multicolor.h"
#include "specials/SpecialFired.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(SpiralBomb)

void SpiralBomb::OnGetFromPool(Vector2 /*pos*/) {
    destroyed = false;
}

void SpiralBomb::CollectDestroyItems(Vector2 pos, std::vector<IHighlightableComponent*>& out) {
    out.clear();
    Physics2D::OverlapCircleAll(pos, kRadius, scratch_);
    for (Collider2D* c : scratch_) {
        if (!c) continue;
        GameObject* g = c->gameObject();
        // Leaving out the bomb's own object keeps the blast from hitting the bomb itself.
        if (g == gameObject() || g->GetComponent<Multicolor>()) continue;
        auto* h = g->GetComponent<IHighlightableComponent>();
        // An item with several colliders is listed once. Objects without a highlight part leave a
        // single null in the list, so users of the list must check for it.
        if (std::find(out.begin(), out.end(), h) == out.end()) out.push_back(h);
    }
}

std::vector<IHighlightableComponent*> SpiralBomb::GetDestroyItems(Vector3 pos) {
    std::vector<IHighlightableComponent*> out;
    CollectDestroyItems(pos, out);
    return out;
}

void SpiralBomb::Hit(Vector2 pos, std::function<void()> callback) {
    DestroyAround(pos);
    if (callback) callback();
}

void SpiralBomb::DestroyAround(Vector2 pos) {
    SpecialFired::OnFired.Invoke();
    CollectDestroyItems(pos, items_);
    static const std::string waveTag = "explosion_wave";
    if (ObjectPooler::Instance)
        if (GameObject* g = ObjectPooler::Instance->GetPooledObject(waveTag, true, false)) {
            // The wave gets the list before the hits begin, while the items are still in place. A
            // pooled object without the effect is switched off again.
            if (auto* wave = g->GetComponent<ExplosionWaveEffect>())
                wave->StartExplosionRound(items_, {pos.x, pos.y, 0});
            else
                g->SetActive(false);
        }
    for (IHighlightableComponent* h : items_)
        if (h && h->iDestroyableComponent)
            h->iDestroyableComponent->Hit(h->transform().position(), true, true);
}
