#include "session/SettingAnimation.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(SettingAnimation)

void SettingAnimation::OnEnable() {
    Tweens::Kill(gameObject());
    transform().SetLocalScale({1, 0, 1});
    // Real time: the panel also opens over a paused level.
    Tweens::Scale(transform(), Vector3{1, 1, 1}, kUnfoldSeconds)
        .SetEase(Ease::InOutExpo)
        .SetUpdate(true)
        .SetTarget(gameObject());
}
