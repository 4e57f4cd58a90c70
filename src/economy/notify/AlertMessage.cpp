/*
 * Lays out a notice if needed, then drives it with four tweens started together: a rise, a
 * fade-in, a delayed fade-out and a call that destroys the object. Awake must have run before
 * Play, because Play writes to group_ without a check.
 */
#include "economy/notify/AlertMessage.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Notify {

PONDLET_REGISTER_COMPONENT(AlertMessage)

namespace {
constexpr Color kPill{0.04f, 0.16f, 0.19f, 0.92f};
}

void AlertMessage::Awake() {
    text_ = gameObject()->GetComponentInChildren<Text>(true);
    group_ = gameObject()->GetComponent<CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<CanvasGroup>();
    // A notice lets taps through to whatever lies under it.
    group_->blocksRaycasts = false;
    // An object that brings its own text keeps its layout; only one without text gets the size,
    // pill and label below.
    if (text_) return;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->SetSizeDelta({860, 130});
    auto* back = UiBuilder::Stretch(gameObject(), "Back")->gameObject()->AddComponent<Image>();
    UiBuilder::Slice(back, "Sprites/panel");
    back->SetColor(kPill);
    back->raycastTarget = false;
    text_ = UiBuilder::Label(gameObject(), "Message", {0.5f, 0.5f}, {0, 0}, {800, 110}, 54);
}

void AlertMessage::Play(const std::string& message, float seconds, float y) {
    if (text_) text_->SetText(message);
    Transform& t = transform();
    Vector3 p = t.localPosition();
    // Starts 50 below its resting place: for y = 700 it rises from 650.
    p.y = y - RiseBy;
    t.SetLocalPosition(p);
    group_->alpha = 0.0f;
    // Notices run on real time: a paused game must not keep one on screen for ever.
    Tweens::LocalMove(t, {p.x, y, p.z}, RiseSeconds)
        .SetEase(Ease::OutQuad)
        .SetUpdate(true)
        .SetTarget(gameObject());
    CanvasGroup* group = group_;
    // The fade-in takes 0.5 × 0.6 = 0.3 s, so the notice is fully visible before it stops moving.
    Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
               RiseSeconds * 0.6f)
        .SetUpdate(true)
        .SetTarget(gameObject());
    // The fade-out is timed to end at `seconds`: 1.5 gives a start at 1.25 and an end at 1.5. The
    // max keeps a short notice from fading before its rise is over.
    const float fadeAt = std::max(RiseSeconds, seconds - FadeOutSeconds);
    Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f,
               FadeOutSeconds)
        .SetDelay(fadeAt)
        .SetUpdate(true)
        .SetTarget(gameObject());
    GameObject* self = gameObject();
    Tweens::DelayedCall(seconds, [self] { GameObject::Destroy(self); })
        .SetUpdate(true)
        .SetTarget(self);
}

}  // namespace Core::Notify
