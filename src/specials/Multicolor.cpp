/*
 * Strikes the visible items of one colour one after another, a coroutine spacing out the blows.
 * Hit reads the selected colour once and hands it to DestroyItems, which lists the visible items,
 * sets the physics threshold from the outermost target, then hits each target and draws a bolt to
 * it. The list is a snapshot that can go stale during the waits, so Candidate is asked again
 * before each blow.
 */
#include "specials/Multicolor.h"

#include <algorithm>

#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/ItemPhysicsManger.h"
#include "board/SelectionManager.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "session/LevelManager.h"
#include "shared/ObjectPooler.h"
#include "shared/SoundBase.h"
#include "specials/BlastCapacity.h"
#include "specials/Lightning.h"
#include "specials/SpecialFired.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Multicolor)

void Multicolor::Serialize(Fields& f) {
    f("LightningPrefab", LightningPrefab);
}

void Multicolor::Awake() {
    ReserveLists(BlastCapacity::Entries());
}

void Multicolor::ReserveLists(std::size_t n) {
    visible_.reserve(n);
    visibleScratch_.reserve(n);
}

void Multicolor::OnEnable() {
    // Repeated on every enable, so a colour given during an earlier use does not carry over.
    if (auto* c = GetComponent<IColorableComponent>()) c->color = -1;
}

void Multicolor::OnGetFromPool(Vector2 /*pos*/) {
    destroyed = false;
}

int Multicolor::SelectionColor() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return 0;
    auto* selection = lm->GetComponent<SelectionManager>();
    return selection ? selection->selectedColor : 0;
}

void Multicolor::Hit(Vector2 pos, std::function<void()> callback) {
    // The colour is fixed here; a chain selected while the strikes are still running does not
    // change the targets.
    StartCoroutine(DestroyItems(pos, SelectionColor(), std::move(callback)));
}

bool Multicolor::Candidate(const HitTarget& t, int color) const {
    IDestroyableComponent* d = t.get();
    if (!d || d->destroyed || d->gameObject() == gameObject()) return false;
    auto* c =
        d->colorableComponent ? d->colorableComponent : d->GetComponent<IColorableComponent>();
    return c && c->color == color;
}

Routine Multicolor::DestroyItems(Vector2 /*pos*/, int color, std::function<void()> callback) {
    SpecialFired::OnFired.Invoke();
    visible_.clear();
    visibleScratch_.clear();
    if (Camera2DFollow::Instance) Camera2DFollow::Instance->GetVisibleItems(visibleScratch_);
    for (IColorableComponent* c : visibleScratch_)
        if (c->destroyable) visible_.emplace_back(c->destroyable);
    // Each target is judged when its turn comes: one struck earlier may have set it off already.
    const bool any = std::any_of(visible_.begin(), visible_.end(),
                                 [&](const HitTarget& t) { return Candidate(t, color); });
    // With no target the callback runs at once, with no sound and no threshold change, though
    // OnFired has already been raised.
    if (!any) {
        if (callback) callback();
        co_return;
    }
    const bool up = Camera2DFollow::direction > 0;
    // The start value lies far outside the board so that the first target replaces it. Targets at
    // heights 3, -2 and 5 give -2 when the direction is positive, otherwise 5.
    float edge = up ? 1e9f : -1e9f;
    for (const HitTarget& t : visible_)
        if (Candidate(t, color)) {
            const float y = t.item->transform().position().y;
            edge = up ? std::min(edge, y) : std::max(edge, y);
        }
    ItemPhysicsManger::SetLowerDinamicTreshold({0, edge});
    if (SoundBase::Instance)
        SoundBase::Instance->PlaySound(SoundBase::Instance->multicolorElectric);
    for (size_t i = 0; i < visible_.size(); ++i) {
        if (!Candidate(visible_[i], color)) continue;
        IDestroyableComponent* d = visible_[i].get();
        // Read before the hit, so the bolt's end does not depend on what the hit does to the item.
        const Vector2 at = d->transform().position();
        d->Hit(at, true, true);
        CreateLightning(transform().position(), at);
        // The wait follows the last strike too: three targets delay the callback by about 0.3
        // seconds. Skipped items cost no time.
        co_await WaitForSeconds(kStrikeGap);
    }
    if (callback) callback();
}

void Multicolor::CreateLightning(Vector2 pos1, Vector2 pos2) {
    static const std::string tag = kLightningTag;
    GameObject* bolt = ObjectPooler::Instance
                           ? ObjectPooler::Instance->GetPooledObject(tag, true, false)
                           : nullptr;
    const bool pooled = bolt != nullptr;
    if (!bolt && Resources::Exists(LightningPrefab))
        bolt = SceneManager::Instantiate(LightningPrefab, Vector3{0, 0, 0});
    if (!bolt) return;
    // The bolt's own transform is neutral because both of its ends are passed to SetLight as world
    // positions.
    bolt->transform().SetPosition({0, 0, 0});
    bolt->transform().SetRotation(0);
    if (auto* l = bolt->GetComponent<Lightning>()) {
        l->pooled = pooled;
        l->SetLight(pos1, pos2);
    }
}
