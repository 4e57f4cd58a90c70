#include "session/CrossSceneVariables.h"

bool CrossSceneVariables::openMenuPlay = false;
bool CrossSceneVariables::win = false;
