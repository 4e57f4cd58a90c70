/*
 * Slides an item's first child out to a point and back, as a small state machine advanced by
 * Update. StartMove records the endpoints and the time to begin; Update waits that time out and
 * then places the child through PushAt. Settle is the shared ending: it returns the child to its
 * starting point and gives the sprites their layers back. The stage decides what Update does,
 * while animationGoing tells Settle whether a child has to be put back.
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
    const float f = Mathf::Clamp01(fraction);
    // Each half is eased by itself: at fraction 0.25, s is 0.5 and Smooth gives 0.5, so the visual
    // is halfway out; at 0.75 it is halfway back.
    if (f <= 0.5f) {
        const float s = f / 0.5f;
        return {Smooth(pos1.x, pos2.x, s), Smooth(pos1.y, pos2.y, s)};
    }
    const float s = (f - 0.5f) / 0.5f;
    return {Smooth(pos2.x, pos1.x, s), Smooth(pos2.y, pos1.y, s)};
}

void MoveWave::StartMove(Vector2 pos1, Vector2 pos2, int row, float delayBetweenWaves,
                         float duration) {
    if (!gameObject()->activeInHierarchy()) return;
    // Must come before the fields below are overwritten, since Settle puts the child back at the
    // old origin_.
    if (stage_ != Stage::Idle) Settle();
    if (transform().childCount() == 0 || !iHighlightableComponent) return;
    animationGoing = true;
    origin_ = pos1;
    target_ = pos2;
    duration_ = duration;
    visual_ = transform().GetChild(0);
    if (iHighlightableComponent->layerKeeper)
        iHighlightableComponent->layerKeeper->SetLayer(SortingLayer::NameToID("Item1"));
    // Farther rows start later: with a delay of 0.05, row 3 begins 0.15 seconds from now.
    startAt_ = Time::time + static_cast<double>(delayBetweenWaves * static_cast<float>(row));
    startFrame_ = Time::frameCount;
    stage_ = Stage::Delayed;
}

void MoveWave::Update() {
    if (stage_ == Stage::Idle) return;
    if (stage_ == Stage::Delayed) {
        if (Time::frameCount <= startFrame_ || Time::time < startAt_) return;
        // Nothing to travel: no movement, and the sprites go straight back to their layers.
        if (Vector2::Distance(origin_, target_) < 1e-5f || duration_ <= 0.0f) {
            Settle();
            return;
        }
        start_ = Time::time;
        stage_ = Stage::Moving;
    }
    const float fraction = static_cast<float>(Time::time - start_) / duration_;
    const Vector2 p = PushAt(origin_, target_, fraction);
    // A NaN endpoint passes the distance test above, because comparisons with NaN are false, so it
    // is stopped here.
    if (!std::isnan(p.x) && !std::isnan(p.y)) visual_->SetLocalPosition({p.x, p.y, 0});
    if (fraction > 1.0f) Settle();
}

void MoveWave::Settle() {
    stage_ = Stage::Idle;
    if (iHighlightableComponent && iHighlightableComponent->layerKeeper)
        iHighlightableComponent->layerKeeper->RestoreLayers();
    if (animationGoing && transform().childCount() > 0)
        transform().GetChild(0)->SetLocalPosition({origin_.x, origin_.y, 0});
    animationGoing = false;
}

void MoveWave::OnDisable() {
    // A push cut short (the item popped or went back to the pool) leaves nothing lifted.
    if (animationGoing) Settle();
    stage_ = Stage::Idle;
}
