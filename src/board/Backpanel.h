#pragma once
// Marks a further panel that repeats the level's background picture.
#include "engine/Component.h"

class Backpanel : public engine::Component {};
