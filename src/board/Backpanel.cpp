/*
 * Registers the marker component with the component factory; it adds no behaviour.
 */
#include "board/Backpanel.h"

#include "engine/ComponentFactory.h"

PONDLET_REGISTER_COMPONENT(Backpanel)
