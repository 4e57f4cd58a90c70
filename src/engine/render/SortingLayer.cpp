#include "engine/render/SortingLayer.h"

#include <array>

namespace engine {

namespace {
// Ids and draw ranks coincide: the list is declared in draw order.
const std::array<std::string, SortingLayer::kCount>& Names() {
    static const std::array<std::string, SortingLayer::kCount> names = {
        "Default", "Item1", "Item2", "Item3", "Level", "Level2", "Water", "UI"};
    return names;
}
}  // namespace

int SortingLayer::NameToID(const std::string& name) {
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return 0;
}

const std::string& SortingLayer::IDToName(int id) {
    return Names()[static_cast<size_t>(IsValid(id) ? id : 0)];
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    return NameToID(name);
}

int SortingLayer::GetLayerValueFromID(int id) {
    return IsValid(id) ? id : 0;
}

}  // namespace engine
