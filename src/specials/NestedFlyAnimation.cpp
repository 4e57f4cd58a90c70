#include "specials/NestedFlyAnimation.h"

#include <cmath>

#include "board/IColorableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/Item.h"
#include "board/ItemPhysicsManger.h"
#include "engine/ComponentFactory.h"
#include "engine/Layers.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingLayer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(NestedFlyAnimation)

namespace {
// The box looks twice as near at the top of its arc.
constexpr float kFlightGrowth = 2.0f;
// Room for the items at a landing spot, and for the box's sprites.
constexpr size_t kLandingRoom = 16;
constexpr size_t kSpriteRoom = 16;
// The landing squash: down to this part of the size at half time, then back.
constexpr float kLandSquash = 1.5f;
}  // namespace

void NestedFlyAnimation::Awake() {
    landing_.reserve(kLandingRoom);
    layerKeeper.Reserve(kSpriteRoom);
}

void NestedFlyAnimation::OnDisable() {
    flying_ = false;
}

void NestedFlyAnimation::SetBoardPhysics(bool on) {
    if (auto* physics = GetComponent<ItemPhysicsManger>()) physics->forced = !on;
}

void NestedFlyAnimation::FlyTo(IColorableComponent* target, int index) {
    itemTarget = target;
    static const std::vector<SpriteRenderer*> kNone;
    auto* h = GetComponent<IHighlightableComponent>();
    layerKeeper.Keep(gameObject(), h ? h->spriteRenderers : kNone);
    layerKeeper.SetLayer(SortingLayer::NameToID(index == 0 ? "Item3" : "Level2"));
    if (auto* body = GetComponent<Rigidbody2D>()) body->SetSimulated(false);
    SetBoardPhysics(false);
    flying_ = true;
    Vector2 to = target ? Vector2(target->transform().position()) : Vector2(transform().position());
    StartCoroutine(Fly(to));
}

Routine NestedFlyAnimation::Fly(Vector2 to) {
    const Vector2 from = transform().position();
    const Vector3 size = transform().localScale();
    for (float t = 0.0f; t < FlightTime; t += Time::deltaTime) {
        float k = t / FlightTime;
        Vector2 p = from + (to - from) * Mathf::SmoothStep(0.0f, 1.0f, k);
        transform().SetPosition({p.x, p.y, 0.0f});
        transform().SetLocalScale(size * (1.0f + (kFlightGrowth - 1.0f) * k));
        transform().SetLocalRotation(transform().localRotation() - SpinPerFrame);
        co_await NextFrame();
    }
    transform().SetPosition({to.x, to.y, 0.0f});
    transform().SetLocalScale(size * kFlightGrowth);
    // A square crate looks the same every quarter turn: it settles on the nearest one.
    transform().SetLocalRotation(std::round(transform().localRotation() / 90.0f) * 90.0f);

    auto* body = GetComponent<Rigidbody2D>();
    if (body) {
        body->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        body->SetBodyType(RigidbodyType2D::Kinematic);
        body->SetSimulated(true);
    }
    // The item at the landing spot makes way for the box.
    // Read out before any item is switched off.
    Physics2D::OverlapCircleAll(to, LandRadius, landing_, LayerMask::GetMask("Item"));
    for (Collider2D* c : landing_)
        if (c && c->gameObject() != gameObject() && c->gameObject()->GetComponent<Item>())
            c->gameObject()->SetActive(false);

    const Vector3 grown = transform().localScale();
    const Vector3 squashed = size / kLandSquash;
    for (float t = 0.0f; t < LandTime; t += Time::deltaTime) {
        float k = t / LandTime;
        Vector3 s = k < 0.5f ? Vector3::Lerp(grown, squashed, Mathf::SmoothStep(0, 1, k * 2))
                             : Vector3::Lerp(squashed, size, Mathf::SmoothStep(0, 1, k * 2 - 1));
        transform().SetLocalScale(s);
        co_await NextFrame();
    }
    transform().SetLocalScale(size);
    FlyStop();
}

void NestedFlyAnimation::FlyStop() {
    if (!flying_) return;
    flying_ = false;
    layerKeeper.RestoreLayers();
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetCollisionDetectionMode(CollisionDetectionMode2D::Discrete);
        body->SetBodyType(RigidbodyType2D::Dynamic);
        body->SetSimulated(true);
    }
    SetBoardPhysics(true);
    if (auto* physics = GetComponent<ItemPhysicsManger>()) physics->PullAbove();
}
