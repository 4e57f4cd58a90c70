/*
 * Opens a coloured box, lets a diamond out and clears the box from the board. Hit starts Open,
 * which bursts the crate and then hands over to Fade for the coloured parts, and Fade ends by
 * switching the object off. Awake records the look of every sprite and the scales, and
 * OnGetFromPool puts them back, so whatever the opening changes has to be restored there too.
 */
#include "specials/Nested.h"

#include <algorithm>

#include "board/IDestroyableComponent.h"
#include "board/ItemPhysicsManger.h"
#include "board/NestedColor.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "specials/Diamond.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Nested)

namespace {
// Alpha the coloured parts lose each frame of the fade.
constexpr float kFadeStep = 0.1f;
// The crate swells by this much as it bursts open.
constexpr float kBurstGrowth = 0.3f;
}  // namespace

void Nested::Serialize(Fields& f) {
    f("openTime", openTime)("fadeTime", fadeTime);
}

void Nested::Awake() {
    childObjects = gameObject()->GetComponentsInChildren<NestedColor>(true);
    renderers_ = gameObject()->GetComponentsInChildren<SpriteRenderer>(true);
    // The three lists filled here run parallel to renderers_: entry i of each belongs to sprite i,
    // and OnGetFromPool depends on that. Sprites are also split in two groups, since crate and
    // coloured parts fade at different times.
    for (SpriteRenderer* r : renderers_) {
        layers_.push_back(r->sortingLayerID());
        orders_.push_back(r->sortingOrder());
        colors_.push_back(r->color());
        bool part = std::any_of(childObjects.begin(), childObjects.end(),
                                [r](NestedColor* c) { return c->gameObject() == r->gameObject(); });
        (part ? partRenderers_ : crateRenderers_).push_back(r);
    }
    saveScale_ = transform().localScale();
    if (transform().childCount() > 0) saveVisualScale_ = transform().GetChild(0)->localScale();
}

void Nested::SetAlpha(const std::vector<SpriteRenderer*>& renderers, float alpha) {
    for (SpriteRenderer* r : renderers)
        r->SetColor(r->color().WithAlpha(alpha));
}

void Nested::OnGetFromPool(Vector2 /*pos*/) {
    // A reused box comes back whole: opaque, on its own layers, solid and under physics.
    StopAllCoroutines();
    // Without this a reused box would ignore its next hit.
    opening_ = false;
    for (size_t i = 0; i < renderers_.size(); ++i) {
        renderers_[i]->SetColor(colors_[i]);
        renderers_[i]->SetSortingLayerID(layers_[i]);
        renderers_[i]->SetSortingOrder(orders_[i]);
    }
    // Both the box and its first child are reset, as the burst scales the child and a flight may
    // scale and turn the box.
    transform().SetLocalScale(saveScale_);
    transform().SetLocalRotation(0.0f);
    if (transform().childCount() > 0) {
        transform().GetChild(0)->SetLocalScale(saveVisualScale_);
        transform().GetChild(0)->SetLocalRotation(0.0f);
    }
    if (auto* c = GetComponent<Collider2D>()) c->SetEnabled(true);
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetCollisionDetectionMode(CollisionDetectionMode2D::Discrete);
        body->SetBodyType(RigidbodyType2D::Dynamic);
        body->SetSimulated(true);
    }
}

void Nested::Hit(Vector2 /*pos*/, std::function<void()> /*callback*/) {
    // The flag stays set until the box is taken from the pool again, so repeated hits give one
    // diamond only.
    if (opening_) return;
    opening_ = true;
    StartCoroutine(Open());
}

Routine Nested::Open() {
    OnOpenStarted();
    Transform* crate = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    const Vector3 size = crate ? crate->localScale() : Vector3::one();
    // Halfway, at 0.2 s of 0.4, k is 0.5: the crate is 1.15 times its size and half transparent.
    // An openTime of 0 skips the loop, so there is no division by zero.
    for (float t = 0.0f; t < openTime; t += Time::deltaTime) {
        float k = t / openTime;
        if (crate) crate->SetLocalScale(size * (1.0f + kBurstGrowth * k));
        SetAlpha(crateRenderers_, 1.0f - k);
        co_await NextFrame();
    }
    // The loop stops with k below 1, which would leave the crate faintly visible.
    SetAlpha(crateRenderers_, 0.0f);
    OnOpenFinished();
}

void Nested::OnOpenStarted() {
    if (auto* destroyable = GetComponent<IDestroyableComponent>())
        destroyable->EnableEffectByColor();
    for (NestedColor* part : childObjects)
        if (auto* r = part->GetComponent<SpriteRenderer>()) r->SetSortingLayerName("Item3");
    // Collider and body go off at once, so the box neither blocks nor pushes its neighbours during
    // the animation.
    if (auto* c = GetComponent<Collider2D>()) c->SetEnabled(false);
    if (auto* body = GetComponent<Rigidbody2D>()) body->SetSimulated(false);
    // If the pool gives no diamond it is credited directly, so the box still counts.
    if (Diamond* d = Diamond::FromPool(DiamondTag, transform().position()))
        d->DelayedCollect(DiamondDelay);
    else
        Diamond::CreditDirectly();
}

void Nested::OnOpenFinished() {
    StartCoroutine(Fade());
}

Routine Nested::Fade() {
    const double start = Time::time;
    float alpha = 1.0f;
    // The alpha falls per frame but the loop runs by time: the parts reach zero after about ten
    // frames, stay there, and the box leaves once fadeTime has passed.
    while (Time::time - start <= fadeTime) {
        alpha = std::max(0.0f, alpha - kFadeStep);
        SetAlpha(partRenderers_, alpha);
        co_await NextFrame();
    }
    DestroyGameObject();
}

void Nested::DestroyGameObject() {
    // Called while the box is still active, before it is switched off.
    if (auto* physics = GetComponent<ItemPhysicsManger>()) physics->PullAbove();
    gameObject()->SetActive(false);
}
