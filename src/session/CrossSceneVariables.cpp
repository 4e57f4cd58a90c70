/*
 * Holds two static flags across scene loads; the engine's reset hook sets both back to false.
 */
#include "session/CrossSceneVariables.h"

#include "engine/Engine.h"

bool CrossSceneVariables::openMenuPlay = false;
bool CrossSceneVariables::win = false;

namespace {
const engine::ResetHook kReset{[] {
    CrossSceneVariables::openMenuPlay = false;
    CrossSceneVariables::win = false;
}};
}  // namespace
