#include "board/IDestroyableComponent.h"

#include <algorithm>

#include <memory>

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

void IDestroyableComponent::Start() {
    spawners.clear();
    for (auto* g : GameObject::FindObjectsOfType<GeneratorItems>())
        spawners.emplace_back(g);
    CacheSiblings();
}

void IDestroyableComponent::CacheSiblings() {
    if (cached_) return;
    cached_ = true;
    hittable = gameObject()->GetComponents<IHittable>();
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
    if (ihighlightableComponent->selectable) {
        Ref<IDestroyableComponent> self(this);
        DestroyAround([self, pos, showEffect, pullItemAbove] {
            if (self) self->FinishHit(pos, showEffect, pullItemAbove);
        });
    } else {
        FinishHit(pos, showEffect, pullItemAbove);
    }
}

void IDestroyableComponent::FinishHit(Vector2 pos, bool showEffect, bool pullItemAbove) {
    // One accepted hit ends in one final step, however many hit roles complete it.
    auto done = std::make_shared<bool>(false);
    Ref<IDestroyableComponent> self(this);
    std::function<void()> completion = [self, done, showEffect, pullItemAbove] {
        if (*done || !self) return;
        *done = true;
        self->DestroyItem(showEffect, pullItemAbove);
    };
    for (IHittable* h : hittable)
        h->Hit(pos, completion);
}

void IDestroyableComponent::DestroyItem(bool showEffect, bool pullItemAbove) {
    Debug::Log("Destroy:" + gameObject()->name());
    if (item)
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
    for (Collider2D* c : Physics2D::OverlapCircleAll(pos, kKnockRadius, LayerMask::Everything)) {
        if (!c) continue;
        GameObject* g = c->gameObject();
        auto* d = g->GetComponent<IDestroyableComponent>();
        if (d && !g->GetComponent<IColorableComponent>() &&
            std::find(out.begin(), out.end(), d) == out.end())
            out.push_back(d);
    }
}

void IDestroyableComponent::DestroyAround(std::function<void()> callback) {
    std::vector<IDestroyableComponent*> around;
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
    EnableEffect(GetEffectTagByColor(colorableComponent->color));
}

void IDestroyableComponent::EnableEffect(const std::string& tagEffect) {
    if (!ObjectPooler::Instance) return;
    if (GameObject* fx = ObjectPooler::Instance->GetPooledObject(tagEffect, true, false))
        fx->transform().SetPosition(transform().position());
}
