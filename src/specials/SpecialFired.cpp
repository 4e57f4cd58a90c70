/*
 * Provides the single storage of the static event shared by the specials that fire.
 */
#include "specials/SpecialFired.h"

engine::Event<> SpecialFired::OnFired;
