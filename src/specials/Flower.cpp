/*
 * Spins the flower's object and pins its depth each frame; the animation's closing call hides the
 * sprite and lifts the touch block held by LevelManager.
 */
#include "specials/Flower.h"

#include "board/TouchBlocker.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "session/LevelManager.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Flower)

void Flower::Serialize(Fields& f) {
    f("item", item);
}

void Flower::Start() {
    particles_ = gameObject()->GetComponentInChildren<ParticleBurst>(true);
    sprite_ = GetComponent<SpriteRenderer>();
    if (particles_) particles_->Clear();
}

void Flower::Update() {
    Transform& t = transform();
    // Scaling by deltaTime keeps the speed independent of the frame rate: a frame of 0.02 s turns
    // it 20 degrees.
    t.SetLocalRotation(t.localRotation() - Time::deltaTime * kSpinDegreesPerSecond);
    const Vector3 p = t.position();
    // Only z is overwritten here, so x and y stay with whatever moves the flower.
    t.SetPosition({p.x, p.y, kDepth});
}

void Flower::AnimCallBack() {
    if (particles_) particles_->Clear();
    if (sprite_) sprite_->SetEnabled(false);
    if (LevelManager::Instance && LevelManager::Instance->touchBlocker)
        LevelManager::Instance->touchBlocker->SetBlocked(false);
}
