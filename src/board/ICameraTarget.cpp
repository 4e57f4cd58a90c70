#include "board/ICameraTarget.h"

#include <algorithm>

namespace {
std::vector<ICameraTarget*>& Registry() {
    static std::vector<ICameraTarget*> all;
    return all;
}
}  // namespace

ICameraTarget::ICameraTarget() {
    Registry().push_back(this);
}

ICameraTarget::~ICameraTarget() {
    std::erase(Registry(), this);
}

const std::vector<ICameraTarget*>& ICameraTarget::All() {
    return Registry();
}
