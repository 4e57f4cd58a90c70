/*
 * Slides an item's first child out to a point and back, leaving the item's own transform alone.
 * StartMove runs one FlyToCoroutine at a time; the coroutine lifts the sprites to a higher layer,
 * waits for its row's turn and then places the child each frame from PushAt. Normal end, restart
 * and disabling all lead to Settle, which uses animationGoing and origin_ to know whether and
 * where to put the child back.
 */
#include "specials/MoveWave.h"

#include <cmath>

#include "board/IHighlightableComponent.h"
#include "board/OrderKeeper.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SortingLayer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(MoveWave)

namespace {
// A cubic Hermite step between two keys with flat tangents.
float Smooth(float a, float b, float s) {
    // The weight rises from 0 to 1 with no slope at either end: s = 0.25 gives 0.0625 × 2.5 =
    // 0.15625.
    const float h = s * s * (3.0f - 2.0f * s);
    return a + (b - a) * h;
}
}  // namespace

void MoveWave::Awake() {
    iHighlightableComponent = GetComponent<IHighlightableComponent>();
}

MoveWave* MoveWave::Of(GameObject* item) {
    if (!item) return nullptr;
    if (auto* m = item->GetComponent<MoveWave>()) return m;
    return item->AddComponent<MoveWave>();
}

Vector2 MoveWave::PushAt(Vector2 pos1, Vector2 pos2, float fraction) {
    // Clamping lets the caller overshoot: a fraction of 1.03 counts as 1 and gives pos1 exactly.
    const float f = Mathf::Clamp01(fraction);
    if (f <= 0.5f) {
        // Each half of the time is stretched to its own 0 to 1 range: fraction 0.25 gives s = 0.5,
        // halfway out, and 0.75 gives s = 0.5 in the second half, halfway back.
        const float s = f / 0.5f;
        return {Smooth(pos1.x, pos2.x, s), Smooth(pos1.y, pos2.y, s)};
    }
    const float s = (f - 0.5f) / 0.5f;
    return {Smooth(pos2.x, pos1.x, s), Smooth(pos2.y, pos1.y, s)};
}

void MoveWave::StartMove(Vector2 pos1, Vector2 pos2, int row, float delayBetweenWaves,
                         float duration) {
    if (!gameObject()->activeInHierarchy()) return;
    if (running_) {
        // The old push is stopped before Settle, so it can't move the child again after it has
        // been put back.
        StopCoroutine(running_);
        Settle();
    }
    running_ = StartCoroutine(FlyToCoroutine(pos1, pos2, row, delayBetweenWaves, duration));
}

Routine MoveWave::FlyToCoroutine(Vector2 pos1, Vector2 pos2, int row, float delayBetweenWaves,
                                 float duration) {
    if (transform().childCount() == 0 || !iHighlightableComponent) co_return;
    // Set together with origin_ before the wait, so that disabling the item during its delay still
    // restores the layers raised below.
    animationGoing = true;
    origin_ = pos1;
    Transform* visual = transform().GetChild(0);
    if (iHighlightableComponent->layerKeeper)
        iHighlightableComponent->layerKeeper->SetLayer(SortingLayer::NameToID("Item1"));
    // Rows start one after another: with a delay of 0.1, row 0 starts at once and row 3 after 0.3
    // s.
    co_await WaitForSeconds(delayBetweenWaves * static_cast<float>(row));
    // The clock is read after the wait, so the delay takes nothing off the push itself.
    const double start = Time::time;
    const float journey = Vector2::Distance(pos1, pos2);
    // Nothing to travel: no movement, and the sprites go straight back to their layers.
    if (journey < 1e-5f || duration <= 0.0f) {
        Settle();
        co_return;
    }
    float fraction = 0.0f;
    while (fraction <= 1.0f) {
        // The last pass goes beyond 1, which draws the child at pos1 and then ends the loop.
        fraction = static_cast<float>(Time::time - start) / duration;
        const Vector2 p = PushAt(pos1, pos2, fraction);
        if (!std::isnan(p.x) && !std::isnan(p.y)) visual->SetLocalPosition({p.x, p.y, 0});
        co_await EndOfFrame();
    }
    Settle();
}

void MoveWave::Settle() {
    running_ = {};
    if (iHighlightableComponent && iHighlightableComponent->layerKeeper)
        iHighlightableComponent->layerKeeper->RestoreLayers();
    // origin_ belongs to a push only while animationGoing is set; otherwise the child stays where
    // it is.
    if (animationGoing && transform().childCount() > 0)
        transform().GetChild(0)->SetLocalPosition({origin_.x, origin_.y, 0});
    animationGoing = false;
}

void MoveWave::OnDisable() {
    // A push cut short (the item popped or went back to the pool) leaves nothing lifted.
    if (animationGoing) Settle();
    running_ = {};
}
