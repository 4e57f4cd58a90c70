#include "board/WaitWhileFall.h"

#include "board/IHighlightableComponent.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

WaitWhileFall::WaitWhileFall() {
    Rearm();
}

void WaitWhileFall::Rearm() {
    until_ = Time::time + kSettleBound;
    items.clear();
    GameObject::FindObjectsOfType(found_);
    for (auto* h : found_)
        if (h->selectable) items.emplace_back(h);
}

bool WaitWhileFall::keepWaiting() const {
    if (Time::time >= until_) return false;
    for (const auto& ref : items) {
        IHighlightableComponent* h = ref.get();
        // A ball popped meanwhile is back in its pool: its last speed means nothing.
        if (!h || !h->gameObject()->activeInHierarchy() || !h->rigidbody) continue;
        if (h->rigidbody->velocity().magnitude() > kSettleSpeed) return true;
    }
    return false;
}
