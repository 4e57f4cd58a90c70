/*
 * Animates coins and a heart over the wallet's own canvas; no balance changes here. AnimateCoins
 * fills a queue of inactive coins, drains it in the same call and sends each coin on two legs, a
 * short scatter and then a flight to CoinsTarget. AnimateHart runs a move and a shrink side by
 * side. The flyers are children of this object and are destroyed when their last tween completes,
 * so InFlight can count them from the child list.
 */
#include "economy/reward/WalletCollection.h"

#include "economy/currency/CoinsBox.h"
#include "economy/inventory/HeartBox.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "utility/SceneInstance.h"
#include "utility/UiBuilder.h"

using namespace engine;

namespace Core::Reward {

PONDLET_REGISTER_COMPONENT(WalletCollection)

namespace {
constexpr float kCoinSize = 84.0f;
constexpr float kHeartSize = 64.0f;
// The heart starts at 64 * 3.5 = 224 units across and shrinks to its plain 64.
constexpr float kHeartStartScale = 3.5f;
constexpr float kHeartFlightTime = 1.5f;
constexpr float kScatterDrop = 300.0f;

/// The icon of a box when it has one: that is where a coin visibly lands.
GameObject* IconOf(Component* box) {
    if (!box) return nullptr;
    GameObject* icon = box->gameObject()->Find("Image/Icon");
    return icon ? icon : box->gameObject();
}
}  // namespace

void WalletCollection::Serialize(Fields& f) {
    f("animatedCoinPrefab", animatedCoinPrefab)("animatedHeartPrefab", animatedHeartPrefab);
}

void WalletCollection::Awake() {
    // CoinsTarget uses the RectTransform without a null check, so one must exist from here on.
    // Anchors from 0 to 1 with a zero size delta make it fill its parent.
    if (!gameObject()->GetComponent<RectTransform>()) {
        auto* rt = gameObject()->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
    }
    Utility::SceneInstance::Claim(Instance, this);
}

void WalletCollection::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

GameObject* WalletCollection::MakeFlyer(const std::string& name, const std::string& sprite,
                                        float size) {
    Image* image =
        Utility::UiBuilder::Picture(gameObject(), name, sprite, {0.5f, 0.5f}, {0, 0}, {size, size});
    return image->gameObject();
}

Vector3 WalletCollection::CoinsTarget() const {
    if (GameObject* icon = IconOf(Currency::CoinsBox::Instance); icon && icon->activeInHierarchy())
        return icon->transform().position();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // corners: bottom-left, top-left, top-right, bottom-right
    const float inset = 150.0f * transform().lossyScale().x;
    return {corners[1].x + inset, corners[1].y - inset * 0.6f, 0};
}

GameObject* WalletCollection::HeartTarget() const {
    GameObject* icon = IconOf(Inventory::HeartBox::Instance);
    return icon && icon->activeInHierarchy() ? icon : nullptr;
}

void WalletCollection::AnimateCoins(Vector3 position, float maxDuration) {
    // The loop below takes out as many coins as this one tops up to, and landed coins are
    // destroyed rather than returned, so the next call builds a full set again.
    while (static_cast<int>(coins_.size()) < maxCoins) {
        GameObject* coin = MakeFlyer("AnimatedCoin", animatedCoinPrefab, kCoinSize);
        coin->SetActive(false);
        coins_.push_back(coin);
    }
    for (int i = 0; i < maxCoins; ++i) {
        GameObject* coin = coins_.front();
        coins_.pop_front();
        coin->SetActive(true);
        Transform& t = coin->transform();
        t.SetPosition(position);
        // Read back after the world position is set, because the scatter is measured in local
        // units. With a spread of 100, a coin would end between 200 and 400 units below its start.
        const Vector3 start = t.localPosition();
        const Vector3 scatter{start.x + Random::Range(-spread, spread),
                              start.y + Random::Range(-spread, spread) - kScatterDrop, 0};
        const float scatterTime = Random::Range(tempPosMinTime, tempPosMaxTime);
        // maxDuration bounds only this second leg; the scatter time comes on top of it.
        const float flightTime = Random::Range(1.0f, maxDuration);
        Ref<WalletCollection> self = this;
        Tweens::LocalMove(t, scatter, scatterTime)
            .SetEase(Ease::Linear)
            .SetUpdate(true)
            .SetTarget(coin)
            .OnComplete([self, coin, flightTime] {
                // The wallet may be gone by the time the scatter ends. The target is looked up
                // only now, so a coin heads for where the box is at this moment.
                if (!self) return;
                Tweens::Move(coin->transform(), self->CoinsTarget(), flightTime)
                    .SetEase(Ease::InOutExpo)
                    .SetUpdate(true)
                    .SetTarget(coin)
                    .OnComplete([coin] { GameObject::Destroy(coin); });
            });
    }
}

void WalletCollection::AnimateHart(Vector3 position) {
    GameObject* heart = MakeFlyer("AnimatedHeart", animatedHeartPrefab, kHeartSize);
    Transform& t = heart->transform();
    t.SetPosition(position);
    t.SetLocalScale(Vector3::one() * kHeartStartScale);
    // Without a visible hearts box the move is skipped and only the shrink runs.
    if (GameObject* target = HeartTarget())
        Tweens::Move(t, target->transform().position(), kHeartFlightTime)
            .SetEase(Ease::InOutExpo)
            .SetUpdate(true)
            .SetTarget(heart);
    // The destroy hangs on the shrink because that tween runs with or without a target. Both
    // tweens last equally long, so the heart is not removed before it arrives.
    Tweens::Scale(t, 1.0f, kHeartFlightTime).SetUpdate(true).SetTarget(heart).OnComplete([heart] {
        GameObject::Destroy(heart);
    });
}

int WalletCollection::InFlight() const {
    int n = 0;
    // Prepared coins are inactive and landed ones are pending destruction, so neither kind is
    // counted.
    for (const auto& child : gameObject()->children())
        n += child->activeSelf() && !child->destroyPending();
    return n;
}

}  // namespace Core::Reward
