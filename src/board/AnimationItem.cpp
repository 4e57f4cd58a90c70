/*
 * Animates the scale of an item's first child through short lists of steps. The public calls pass
 * target scales and times to Play, which copies them into a fixed-size holder and starts Run as a
 * coroutine on the owner. Run begins each step from the scale the child has at that moment, so a
 * list needs no start values.
 */
#include "board/AnimationItem.h"

#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Time.h"
#include "session/LevelManager.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(AnimationItem)

void AnimationItem::Awake() {
    if (transform().childCount() > 0) childTransform = transform().GetChild(0);
}

void AnimationItem::Serialize(Fields& f) {
    f("scale", scale)("time", time);
}

void AnimationItem::Selected(std::function<void()> onFinished) {
    Play({{scale, scale, time}}, std::move(onFinished));
}

void AnimationItem::DeSelected(std::function<void()> onFinished) {
    Play({{1.0f, 1.0f, 0.2f}}, std::move(onFinished));
}

void AnimationItem::BonusAppear(std::function<void()> onFinished) {
    if (!childTransform) return;
    Vector3 s = childTransform->localScale();
    // For a child at scale 1 the targets are (1.2, 1.3), then (0.6, 0.65), then 1.
    Vector2 grown{1.2f * s.x, 1.3f * s.y};
    Play({{grown.x, grown.y, 0.15f}, {grown.x * 0.5f, grown.y * 0.5f, 0.3f}, {1.0f, 1.0f, 0.1f}},
         std::move(onFinished));
}

void AnimationItem::NoMatches(std::function<void()> onChange) {
    if (onChange) onChange();
    Play({{0.1f, 0.1f, 0.2f}, {1.0f, 1.0f, 0.2f}}, nullptr);
}

Component* AnimationItem::Owner() {
    // The session object runs the curves so that an animation outlives a switched-off item.
    if (LevelManager::Instance && LevelManager::Instance->isActiveAndEnabled())
        return LevelManager::Instance;
    return this;
}

namespace {
// The value of a curve from (0, from) to (duration, to) with flat ends at `elapsed`.
float Eased(float from, float to, float duration, float elapsed) {
    if (elapsed <= 0.0f) return from;
    if (elapsed >= duration) return to;
    const float t = elapsed / duration;
    const float t2 = t * t, t3 = t2 * t;
    // The two weights add up to 1: a quarter of the way through, to counts for about 0.16, and
    // halfway for 0.5.
    return (2 * t3 - 3 * t2 + 1) * from + (-2 * t3 + 3 * t2) * to;
}
}  // namespace

void AnimationItem::Play(std::initializer_list<Step> steps, std::function<void()> onFinished) {
    // With nothing to animate the callback runs at once, so a caller that waits for it can go on.
    if (!childTransform) {
        if (onFinished) onFinished();
        return;
    }
    Steps held;
    for (const Step& step : steps)
        if (held.count < Steps::kMax) held.at[held.count++] = step;
    Owner()->StartCoroutine(Run(held, std::move(onFinished)));
}

Routine AnimationItem::Run(Steps steps, std::function<void()> onFinished) {
    Ref<AnimationItem> self(this);
    for (size_t i = 0; i < steps.count; ++i) {
        // self is tested first: the coroutine may run on another object and outlive the item, and
        // childTransform must not be read from a destroyed one.
        if (!self || !childTransform) co_return;
        const Step step = steps.at[i];
        const Vector3 from = childTransform->localScale();
        Transform* child = childTransform;
        float elapsed = 0.0f;
        for (;;) {
            elapsed += Time::deltaTime;
            const float x = Eased(from.x, step.x, step.duration, elapsed);
            const float y = Eased(from.y, step.y, step.duration, elapsed);
            if (self && !std::isnan(x) && !std::isnan(y)) child->SetLocalScale({x, y, 0});
            co_await EndOfFrame();
            // The time is checked after the value is written, so the last pass has elapsed at or
            // past the duration and Eased returns the exact target.
            if (elapsed >= step.duration) break;
        }
        co_await NextFrame();
    }
    if (self && onFinished) onFinished();
}
