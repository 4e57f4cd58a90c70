/*
 * Makes the marker component known to the engine's component factory.
 */
#include "specials/BombSelection.h"

#include "engine/ComponentFactory.h"

PONDLET_REGISTER_COMPONENT(BombSelection)
