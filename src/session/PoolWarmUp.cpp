#include "session/PoolWarmUp.h"

#include <algorithm>
#include <vector>

#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/physics/PhysicsSystem.h"
#include "shared/ObjectPooler.h"
#include "specials/BlastCapacity.h"

using namespace engine;

void PoolWarmUp::ForBoard(int colorLimit) {
    ObjectPooler* pool = ObjectPooler::Instance;
    if (!pool) return;
    const int balls = static_cast<int>(GameObject::FindObjectsOfType<IColorableComponent>().size());
    for (int c = 0; c < std::max(0, colorLimit); ++c)
        pool->WarmUp(IDestroyableComponent::GetEffectTagByColor(c), balls);
    pool->WarmUp(IDestroyableComponent::GetEffectTagByColor(-1), balls);
    pool->WarmUp("line", balls);
    BlastCapacity::ForBoard(balls);
    // And each of them may run its routines and tweens at the same time; a wave across the
    // board moves its other pieces too.
    Routines::Reserve(kRoutinesPerBall * balls + kRoutinesBesideBalls);
    Tweens::Reserve(kTweensPerBall * balls);
    // Packed balls touch up to six neighbours: three pairs each, and the walls.
    if (PhysicsSystem* physics = PhysicsSystem::Instance())
        physics->ReserveContacts(kContactsPerBall * balls);
    // The pieces and effects play makes are built from templates read now, not in play.
    Resources::PreloadJson("Prefabs");
}
