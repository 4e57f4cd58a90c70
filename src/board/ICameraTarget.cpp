/*
 * Enters each camera target into one shared registry while it is constructed.
 */
#include "board/ICameraTarget.h"

ICameraTarget::ICameraTarget() {
    registry_.Join(this);
}

const std::vector<ICameraTarget*>& ICameraTarget::All() {
    return engine::Registry<ICameraTarget>::all();
}
