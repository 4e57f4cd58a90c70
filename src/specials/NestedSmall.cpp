/*
 * A hit releases the diamond at the box's own position, not at the hit point, then runs the
 * callback in the same call.
 */
#include "specials/NestedSmall.h"

#include "engine/ComponentFactory.h"
#include "specials/Diamond.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(NestedSmall)

void NestedSmall::Hit(Vector2 /*pos*/, std::function<void()> callback) {
    Diamond::ReleaseCollected(DiamondTag, transform().position());
    if (callback) callback();
}
