#pragma once
// Raised each time a special item fires (a striped ball's lines, a spiral's blast, a multicolor's
// wipe-out), so that a player of the level can count them.
#include "engine/Event.h"

class SpecialFired {
  public:
    static engine::Event<> OnFired;
};
