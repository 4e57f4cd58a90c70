#include "board/AnimationItem.h"

#include <cmath>

#include "engine/AnimationCurve.h"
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
    Play({{{scale, scale, time}}, 1}, std::move(onFinished));
}

void AnimationItem::DeSelected(std::function<void()> onFinished) {
    Play({{{1.0f, 1.0f, 0.2f}}, 1}, std::move(onFinished));
}

void AnimationItem::BonusAppear(std::function<void()> onFinished) {
    if (!childTransform) return;
    Vector3 s = childTransform->localScale();
    Vector2 grown{1.2f * s.x, 1.3f * s.y};
    Play({{{grown.x, grown.y, 0.15f}, {grown.x * 0.5f, grown.y * 0.5f, 0.3f}, {1.0f, 1.0f, 0.1f}},
          3},
         std::move(onFinished));
}

void AnimationItem::NoMatchesBounce() {
    Play({{{0.1f, 0.1f, 0.2f}, {1.0f, 1.0f, 0.2f}}, 2}, nullptr);
}

Component* AnimationItem::Owner() {
    // The session object runs the curves so that an animation outlives a switched-off item.
    if (LevelManager::Instance && LevelManager::Instance->isActiveAndEnabled())
        return LevelManager::Instance;
    return this;
}

void AnimationItem::Play(Steps steps, std::function<void()> onFinished) {
    if (!childTransform) {
        if (onFinished) onFinished();
        return;
    }
    Owner()->StartCoroutine(Run(steps, std::move(onFinished)));
}

// Each step eases both axes of the scale from where they are to the step's values (flat tangents,
// as AnimationCurve::EaseInOut), one value a frame at the end of the frame, the first at once; the
// next step starts after the frame in which the last value was set.
Routine AnimationItem::Run(Steps steps, std::function<void()> onFinished) {
    Ref<AnimationItem> self(this);
    for (int i = 0; i < steps.count; ++i) {
        const Step& step = steps.step[i];
        if (!self || !childTransform) co_return;
        const Vector3 from = childTransform->localScale();
        Transform* child = childTransform;
        const Keyframe x0{0, from.x, 0, 0}, x1{step.duration, step.x, 0, 0};
        const Keyframe y0{0, from.y, 0, 0}, y1{step.duration, step.y, 0, 0};
        float elapsed = 0.0f;
        for (;;) {
            elapsed += Time::deltaTime;
            const float x = AnimationCurve::EvaluateSegment(x0, x1, elapsed);
            const float y = AnimationCurve::EvaluateSegment(y0, y1, elapsed);
            if (!std::isnan(elapsed) && !std::isnan(x) && !std::isnan(y) && self)
                child->SetLocalScale({x, y, 0});
            co_await EndOfFrame();
            if (elapsed >= step.duration) break;
        }
        co_await NextFrame();
    }
    if (self && onFinished) onFinished();
}
