/*
 * Gives a ball a badge child and ties the child's visibility to this component's enabled flag.
 * Awake adopts or builds the badge, the enable and disable hooks switch it, and LateUpdate places
 * it each frame.
 */
#include "specials/BoosterHighlightable.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(BoosterHighlightable)

namespace {
// Up and to the right of the ball's middle, on the ball's rim.
const Vector3 kBadgeOffset{0.32f, 0.32f, 0.0f};
// Drawn over the ball's own picture and its colour-blind symbol.
constexpr int kBadgeOrderAbove = 5;
}  // namespace

void BoosterHighlightable::Awake() {
    if (GameObject* existing = gameObject()->Find(kPlusName)) PlusObject = existing;
    if (!PlusObject) MakeBadge();
}

void BoosterHighlightable::MakeBadge() {
    GameObject* badge = GameObject::Create(kPlusName, gameObject());
    badge->transform().SetLocalPosition(kBadgeOffset);
    auto* sr = badge->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Load(kBadgeSprite));
    // For a ball without a renderer the search can return the badge's own, which must not be
    // raised above itself. A ball at order 2 gives a badge at order 7.
    if (auto* ball = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
        ball && ball != sr) {
        sr->SetSortingLayerID(ball->sortingLayerID());
        sr->SetSortingOrder(ball->sortingOrder() + kBadgeOrderAbove);
    }
    badge->SetActive(false);
    PlusObject = badge;
}

void BoosterHighlightable::OnEnable() {
    if (PlusObject) PlusObject->SetActive(true);
}

void BoosterHighlightable::OnDisable() {
    if (PlusObject) PlusObject->SetActive(false);
}

void BoosterHighlightable::LateUpdate() {
    if (!PlusObject) return;
    Transform& badge = PlusObject->transform();
    // World values are written because the badge, a child of the ball, would otherwise turn with
    // it.
    badge.SetPosition(transform().position() + kBadgeOffset);
    badge.SetRotation(0.0f);
}

void BoosterHighlightable::OnGetFromPool(Vector2) {
    SetEnabled(false);
}
