/*
 * Registers StripeProbe with the engine's component factory through the registration macro.
 */
#include "support/BallTemplates.h"

#include "engine/ComponentFactory.h"

PONDLET_REGISTER_COMPONENT(StripeProbe)
