/*
 * A carrier copies the blast's targets, starts the push wave, sorts the targets by distance from
 * the fire point and hits them in slices over several frames. TakeCarrier comes first, as it
 * records whether the carrier is pooled; StartEffectCor fills the member lists and launches Run;
 * Dispose empties them and puts the carrier away. The lists hold one blast at a time.
 */
#include "specials/StripedEffect.h"

#include <algorithm>

#include "board/IDestroyableComponent.h"
#include "board/IHighlightableComponent.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "shared/ObjectPooler.h"
#include "specials/BlastCapacity.h"
#include "specials/ExplosionWaveEffect.h"
#include "specials/Striped.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(StripedEffect)

namespace {
const std::string& WaveTag() {
    static const std::string tag = "explosion_wave";
    return tag;
}
const std::string& CarrierTag() {
    static const std::string tag = Striped::kCarrierTag;
    return tag;
}
}  // namespace

void StripedEffect::Awake() {
    ReserveLists(BlastCapacity::Entries());
}

void StripedEffect::ReserveLists(std::size_t n) {
    items_.reserve(n);
    live_.reserve(n);
    animated_.reserve(n);
}

StripedEffect* StripedEffect::TakeCarrier() {
    if (ObjectPooler::Instance)
        if (GameObject* g = ObjectPooler::Instance->GetPooledObject(CarrierTag(), true, false))
            if (auto* e = g->GetComponent<StripedEffect>()) {
                e->pooled_ = true;
                return e;
            }
    GameObject* g = GameObject::Create("StripedEffect");
    auto* e = g->AddComponent<StripedEffect>();
    e->pooled_ = false;
    return e;
}

void StripedEffect::StartEffectCor(const std::vector<HitTarget>& items, Vector2 pos, int itemType,
                                   const std::vector<IHighlightableComponent*>& animatedItems,
                                   std::function<void()> callback) {
    // Copies, so the caller can refill its own lists while this blast is still running.
    items_.assign(items.begin(), items.end());
    animated_.assign(animatedItems.begin(), animatedItems.end());
    pos_ = pos;
    running_ = true;
    StartCoroutine(Run(itemType, std::move(callback)));
}

Routine StripedEffect::Run(int itemType, std::function<void()> callback) {
    // Filled before the first hit, so the wave starts with the balls that are still there.
    live_.clear();
    for (const HitTarget& t : items_)
        if (IDestroyableComponent* d = t.get())
            if (d->ihighlightableComponent) live_.push_back(d->ihighlightableComponent);
    if (ObjectPooler::Instance)
        if (GameObject* g = ObjectPooler::Instance->GetPooledObject(WaveTag(), true, false)) {
            if (auto* wave = g->GetComponent<ExplosionWaveEffect>()) {
                const Vector3 at{pos_.x, pos_.y, 0};
                if (itemType <= Striped::kCross)
                    wave->StartExplosionStriped(live_, animated_, at, itemType);
                else
                    wave->StartExplosionRound(live_, at);
            } else {
                g->SetActive(false);
            }
        }
    // Nearest first, ties in line order: an insertion sort, stable and without a buffer.
    const Vector2 from = pos_;
    // An item that is gone counts as distance 0 and sorts to the front, where the hit loop passes
    // over it.
    auto distance = [from](const HitTarget& t) {
        const IDestroyableComponent* d = t.item.get();
        return d ? Vector2::Distance(d->transform().position(), from) : 0.0f;
    };
    // Distances 3, 1, 2 become 1, 3, 2 and then 1, 2, 3; the strict comparison leaves equal ones
    // in place.
    for (size_t i = 1; i < items_.size(); ++i)
        for (size_t j = i; j > 0 && distance(items_[j]) < distance(items_[j - 1]); --j)
            std::swap(items_[j], items_[j - 1]);
    const int count = static_cast<int>(items_.size());
    const int slice = HitsPerFrame(count);
    bool showEffect = false;
    for (int i = 0; i < count; ++i) {
        IDestroyableComponent* d = items_[static_cast<size_t>(i)].get();
        // A ball already gone is passed over: no effect flip, no wait.
        if (!d) continue;
        showEffect = !showEffect;
        d->Hit(d->transform().position(), showEffect, false);
        // 25 targets give a slice of 2: index 0 is hit alone, then 1 and 2, then 3 and 4, with a
        // frame between.
        if (i % slice == 0) co_await NextFrame();
    }
    co_await WaitForSeconds(0.1f);
    if (callback) callback();
    // Last, since it switches off or destroys the object this coroutine runs on.
    Dispose();
}

void StripedEffect::Dispose() {
    running_ = false;
    // Clearing keeps the reserved room for the next blast of a pooled carrier.
    items_.clear();
    live_.clear();
    animated_.clear();
    if (pooled_)
        gameObject()->SetActive(false);
    else
        GameObject::Destroy(gameObject());
}
