/*
 * Only registers the mask component, which serializes no fields.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ComponentFactory.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(RectMask2D)

}  // namespace engine
