/*
 * Keeps the picks in a static vector, unique because Add searches it before appending, and empties
 * it through an engine reset hook as well as on request.
 */
#include "session/SaveBoost.h"

#include <algorithm>

#include "engine/Engine.h"

std::vector<BoostType> SaveBoost::boostType;

namespace {
const engine::ResetHook kReset{[] { SaveBoost::Clear(); }};
}  // namespace

bool SaveBoost::Contains(BoostType type) {
    return std::find(boostType.begin(), boostType.end(), type) != boostType.end();
}

void SaveBoost::Add(BoostType type) {
    if (!Contains(type)) boostType.push_back(type);
}

void SaveBoost::Remove(BoostType type) {
    // Closes the gap without reordering the other kinds; an unlisted kind changes nothing.
    boostType.erase(std::remove(boostType.begin(), boostType.end(), type), boostType.end());
}

void SaveBoost::Clear() {
    boostType.clear();
}
