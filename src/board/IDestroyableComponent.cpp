#include "board/IDestroyableComponent.h"

#include <algorithm>

#include "board/IColorableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/IHittable.h"
#include "board/Item.h"
#include "board/ItemPhysicsManger.h"
#include "board/ItemSound.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "session/GeneratorItems.h"
#include "session/LevelManager.h"
#include "shared/ObjectPooler.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(IDestroyableComponent)

namespace {
// Room for what one knock finds: the balls and obstacles within a unit of a ball.
constexpr size_t kKnockRoom = 32;

// Read out before any hit, so one list serves every caller.
std::vector<Collider2D*>& KnockFound() {
    static std::vector<Collider2D*> found;
    return found;
}
}  // namespace

void IDestroyableComponent::Awake() {
    spawners.reserve(kListRoom);
    hittable.reserve(kListRoom);
    aroundScratch_.reserve(kListRoom);
    KnockFound().reserve(kKnockRoom);
}

void IDestroyableComponent::Start() {
    spawners.clear();
    static std::vector<GeneratorItems*> found;  // read out at once
    GameObject::FindObjectsOfType(found);
    for (auto* g : found)
        spawners.emplace_back(g);
    CacheSiblings();
}

void IDestroyableComponent::CacheSiblings() {
    if (cached_) return;
    cached_ = true;
    gameObject()->GetComponents(hittable);
    itemSound = GetComponent<ItemSound>();
    ihighlightableComponent = GetComponent<IHighlightableComponent>();
    colorableComponent = GetComponent<IColorableComponent>();
    item = GetComponent<Item>();
    itemPhysicsEditor = GetComponent<ItemPhysicsManger>();
}

void IDestroyableComponent::Serialize(Fields& f) {
    f("score", score)("destroyEffectTag", destroyEffectTag);
}

void IDestroyableComponent::OnGetFromPool(Vector2 /*pos*/) {
    destroyed = false;
    ++poolGeneration;
    if (LevelManager::Instance) forbidMoveID = LevelManager::Instance->moveID();
}

void IDestroyableComponent::Hit(Vector2 pos, bool showEffect, bool pullItemAbove) {
    if (!gameObject()->activeInHierarchy() || destroyed) return;
    destroyed = true;
    // A hit may come before the object's first frame (a ball placed and popped at once).
    CacheSiblings();
    if (!ihighlightableComponent) return;
    ihighlightableComponent->SetOutline(false);
    ihighlightableComponent->SetSelected(false);
    // The obstacles beside a ball are knocked first (at once), then the ball's own parts.
    if (ihighlightableComponent->selectable) DestroyAround(nullptr);
    FinishHit(pos, showEffect, pullItemAbove);
}

void IDestroyableComponent::FinishHit(Vector2 pos, bool showEffect, bool pullItemAbove) {
    // One accepted hit ends in one final step, however many hit roles complete it: the first
    // completion moves the hit number on, which turns every other one of this hit into a no-op.
    // The roles that keep a completion are parts of this same object, so it outlives them.
    const int hit = ++hitSerial_;
    std::function<void()> completion = [this, hit, showEffect, pullItemAbove] {
        if (hitSerial_ != hit) return;
        ++hitSerial_;
        DestroyItem(showEffect, pullItemAbove);
    };
    for (IHittable* h : hittable)
        h->Hit(pos, completion);
}

void IDestroyableComponent::DestroyItem(bool showEffect, bool pullItemAbove) {
    if (Debug::MinimumLevel() <= LogLevel::Info) Debug::Log("Destroy:" + gameObject()->name());
    // Every ball that leaves the board, special or not, is owed back by the generators.
    if (item || colorableComponent)
        for (auto& s : spawners)
            if (s) s->destroyCounter += 1;
    if (showEffect) {
        EnableEffectByColor();
        if (!destroyEffectTag.empty()) EnableEffect(destroyEffectTag);
    }
    if (pullItemAbove && itemPhysicsEditor) itemPhysicsEditor->PullAbove();
    if (itemSound) itemSound->DestroySound();
    gameObject()->SetActive(false);
}

void IDestroyableComponent::ObstaclesAround(Vector2 pos, std::vector<IDestroyableComponent*>& out) {
    out.clear();
    std::vector<Collider2D*>& found = KnockFound();
    Physics2D::OverlapCircleAll(pos, kKnockRadius, found, LayerMask::Everything);
    for (Collider2D* c : found) {
        if (!c) continue;
        GameObject* g = c->gameObject();
        auto* d = g->GetComponent<IDestroyableComponent>();
        if (d && !g->GetComponent<IColorableComponent>() &&
            std::find(out.begin(), out.end(), d) == out.end())
            out.push_back(d);
    }
}

void IDestroyableComponent::DestroyAround(std::function<void()> callback) {
    std::vector<IDestroyableComponent*>& around = aroundScratch_;
    ObstaclesAround(transform().position(), around);
    for (IDestroyableComponent* d : around)
        if (d != this) d->Hit(transform().position(), true, false);
    if (callback) callback();
}

std::string IDestroyableComponent::GetEffectTagByColor(int color) {
    if (color >= 0 && color <= 4) return "explosion_color_" + std::to_string(color);
    return "explosion_color_5";
}

void IDestroyableComponent::EnableEffectByColor() {
    if (!colorableComponent) return;
    // The tags are made once: a pop asks for one every time.
    static const std::string tags[] = {GetEffectTagByColor(0), GetEffectTagByColor(1),
                                       GetEffectTagByColor(2), GetEffectTagByColor(3),
                                       GetEffectTagByColor(4), GetEffectTagByColor(5)};
    const int c = colorableComponent->color;
    EnableEffect(tags[c >= 0 && c <= 4 ? c : 5]);
}

void IDestroyableComponent::EnableEffect(const std::string& tagEffect) {
    if (!ObjectPooler::Instance) return;
    if (GameObject* fx = ObjectPooler::Instance->GetPooledObject(tagEffect, true, false))
        fx->transform().SetPosition(transform().position());
}
