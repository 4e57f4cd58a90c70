/*
 * Tells a waiting routine whether balls are still moving, from a list of selectable items taken
 * when the wait begins; finished waits are reused.
 */
#include "board/WaitWhileFall.h"

#include "board/IHighlightableComponent.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

WaitWhileFall::WaitWhileFall() {
    Restart();
}

void WaitWhileFall::Restart() {
    until_ = Time::time + kSettleBound;
    items.clear();
    for (auto* h : IHighlightableComponent::Enabled())
        if (h->selectable) items.emplace_back(h);
}

std::shared_ptr<WaitWhileFall> WaitWhileFall::Begin() {
    static std::vector<std::shared_ptr<WaitWhileFall>> waits;
    // A count of 1 means only this list holds the wait; the loop takes references because a copy
    // would make it 2.
    for (auto& w : waits)
        if (w.use_count() == 1) {
            w->Restart();
            return w;
        }
    waits.push_back(std::make_shared<WaitWhileFall>());
    return waits.back();
}

bool WaitWhileFall::keepWaiting() const {
    // A wait begun at 10 s ends at 14 s even if a ball still moves.
    if (Time::time >= until_) return false;
    for (const auto& ref : items) {
        IHighlightableComponent* h = ref.get();
        // A ball popped meanwhile is back in its pool: its last speed means nothing.
        if (!h || !h->gameObject()->activeInHierarchy() || !h->rigidbody) continue;
        if (h->rigidbody->velocity().magnitude() > kSettleSpeed) return true;
    }
    return false;
}
