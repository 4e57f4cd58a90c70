/*
 * Writes the same world rotation on every Update, overriding the turn inherited from the ball.
 */
#include "specials/StripedArrow.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"

PONDLET_REGISTER_COMPONENT(StripedArrow)

void StripedArrow::Serialize(engine::Fields& f) {
    f("angle", angle);
}

void StripedArrow::Update() {
    transform().SetRotation(angle);
}
