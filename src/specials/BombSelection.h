#pragma once
// Marks the selection ring of a special ball (the template "Prefabs/Effects/bomb_selection", which
// the wrapped look of a cross or star stripe and the colour mix's burst show). No behaviour.
#include "engine/Component.h"

class BombSelection : public engine::Component {};
