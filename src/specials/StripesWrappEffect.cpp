/*
 * Builds the ring from its template and orders the top arrow against the ball's sprite; MakeRing
 * can run from the ball's Awake and again from Start.
 */
#include "specials/StripesWrappEffect.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(StripesWrappEffect)

void StripesWrappEffect::Serialize(Fields& f) {
    f("topArrow", topArrow)("bottomArrow", bottomArrow)("bombSelection1", bombSelection1)(
        "itemSprite", itemSprite)("offset", offset);
}

void StripesWrappEffect::MakeRing() {
    // The child's name is the mark that the ring exists, so a second call does nothing; the name
    // set below has to match.
    if (bombSelection1.empty() || transform().Find("BombSelection")) return;
    GameObject* ring = SceneManager::Instantiate(bombSelection1, gameObject());
    ring->SetName("BombSelection");
    ring->transform().SetLocalPosition({0, 0, 0});
    ring->transform().SetLocalScale({2, 2, 2});
}

void StripesWrappEffect::Start() {
    MakeRing();
    if (topArrow && itemSprite)
        if (auto* r = topArrow->GetComponent<SpriteRenderer>())
            r->SetSortingOrder(itemSprite->sortingOrder() - 1);
}
