/*
 * Plays the clips, bursts and haptic of the colour-mix booster as the animation steps through it,
 * and ends by returning the session to Playing and destroying its own object. Sounds and the
 * session change are skipped when their instance is absent.
 */
#include "specials/ColorMix.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Haptics.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "session/LevelManager.h"
#include "shared/SoundBase.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(ColorMix)

void ColorMix::OnEnable() {
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->boostBomb);
}

void ColorMix::StartAction() {
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->boostColorReplace);
}

void ColorMix::Burst(const char* templatePath) {
    if (!Resources::Exists(templatePath)) return;
    GameObject* fx = SceneManager::Instantiate(templatePath, transform().position());
    // OnFinish destroys this object right after its burst, so the callback holds only a reference
    // to the burst, checked in case that went first.
    Tweens::DelayedCall(0.5f, [ref = Ref<GameObject>(fx)] {
        if (ref) GameObject::Destroy(ref.get());
    });
}

void ColorMix::Explosion() {
    Burst("Prefabs/Effects/bomb_selection");
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->explosion);
    Haptics::Impact(ImpactStrength::Heavy);
}

void ColorMix::OnFinish() {
    if (LevelManager::Instance) LevelManager::Instance->SetGameStatus(GameState::Playing);
    Burst("Prefabs/Effects/boom");
    GameObject::Destroy(gameObject());
}
