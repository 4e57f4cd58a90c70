#include "board/AnimationItem.h"

#include "engine/AnimationCurve.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "session/LevelManager.h"
#include "utility/WaitCurve.h"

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

void AnimationItem::Play(std::vector<Step> steps, std::function<void()> onFinished) {
    if (!childTransform) {
        if (onFinished) onFinished();
        return;
    }
    Owner()->StartCoroutine(Run(std::move(steps), std::move(onFinished)));
}

Routine AnimationItem::Run(std::vector<Step> steps, std::function<void()> onFinished) {
    Ref<AnimationItem> self(this);
    Component* owner = Owner();
    for (const Step& step : steps) {
        if (!self || !childTransform) co_return;
        Vector3 from = childTransform->localScale();
        Transform* child = childTransform;
        auto wait = Utility::WaitCurve::Start(
            owner, AnimationCurve::EaseInOut(0, from.x, step.duration, step.x),
            AnimationCurve::EaseInOut(0, from.y, step.duration, step.y),
            [self, child](float x, float y) {
                if (self) child->SetLocalScale({x, y, 0});
            });
        co_await WaitForShared(wait);
    }
    if (self && onFinished) onFinished();
}
