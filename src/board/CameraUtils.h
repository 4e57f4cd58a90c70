#pragma once
// The play camera's view helpers live with the shared helpers; board code may name them plainly.
#include "utility/CameraUtils.h"

using Utility::CameraUtils;
