/*
 * Turns its graphic a little each frame, by elapsed time.
 */
#include "leaderboard/LoadingEffect.h"

#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Core::Leaderboard::Script::UI {

PONDLET_REGISTER_COMPONENT(LoadingEffect)

void LoadingEffect::Update() {
    // Clockwise, like a clock's hand.
    engine::Transform& t = transform();
    // That is 180 degrees a second, so a frame of 0.1 seconds turns it by 18.
    const float step = 360.0f / SecondsPerTurn * engine::Time::unscaledDeltaTime;
    t.SetLocalRotation(std::fmod(t.localRotation() - step, 360.0f));
}

}  // namespace Core::Leaderboard::Script::UI
