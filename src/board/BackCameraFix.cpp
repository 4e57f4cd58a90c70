/*
 * Looks for a canvas on waking and leaves a camera that is already set as it is.
 */
#include "board/BackCameraFix.h"

#include "engine/ComponentFactory.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(BackCameraFix)

void BackCameraFix::Awake() {
    auto* canvas = GetComponent<Canvas>();
    if (canvas && !canvas->worldCamera) canvas->worldCamera = Camera::main();
}
