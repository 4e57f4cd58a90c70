/*
 * Keeps one program-wide list of layer names, which name lookups search and id lookups index;
 * whatever does not match ends up at slot 0.
 */
#include "engine/render/SortingLayer.h"

#include <stdexcept>
#include <utility>

namespace engine {

namespace {
// Ids and draw ranks coincide: the list is kept in draw order.
std::vector<std::string>& Names() {
    static std::vector<std::string> names = {"Default"};
    return names;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> drawOrder) {
    // Slot 0 is the fallback of IDToName, so the list must not become empty.
    if (drawOrder.empty()) throw std::invalid_argument("a game needs at least one sorting layer");
    Names() = std::move(drawOrder);
}

int SortingLayer::count() {
    return static_cast<int>(Names().size());
}

// With duplicate names the lowest id wins.
int SortingLayer::NameToID(const std::string& name) {
    const auto& names = Names();
    for (int i = 0; i < count(); ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return 0;
}

// The reference points into the list, so SetLayers invalidates it.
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
