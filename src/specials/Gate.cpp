/*
 * Slides the gate by a delayed tween, started by LevelManager's enter-game event, which it listens
 * to only while enabled.
 */
#include "specials/Gate.h"

#include "engine/ComponentFactory.h"
#include "engine/Tween.h"
#include "session/LevelManager.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Gate)

void Gate::OnEnable() {
    enterGameToken_ = LevelManager::OnEnterGame.Subscribe([this] { Open(); });
}

void Gate::OnDisable() {
    LevelManager::OnEnterGame.Unsubscribe(enterGameToken_);
    enterGameToken_ = 0;
}

void Gate::Open() {
    StartCoroutine(OpenRoutine());
}

Routine Gate::OpenRoutine() {
    co_await WaitForSeconds(kDelay);
    // The end point is worked out after the wait, from where the gate then stands: x 1 slides to x
    // 4.
    Tweens::Move(transform(), transform().position() + kSlide, kSlideTime).SetTarget(gameObject());
}
