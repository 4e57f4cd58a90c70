/*
 * Keeps one process-wide table of layer names, indexed by layer number, and looks it up in both
 * directions. An empty string marks a layer without a name. The table has no lock, so SetNames
 * must not overlap with lookups.
 */
#include "engine/Layers.h"

#include <array>
#include <stdexcept>

namespace engine {

namespace {
std::array<std::string, LayerMask::kLayers>& Names() {
    static std::array<std::string, LayerMask::kLayers> names = {"Default"};
    return names;
}
}  // namespace

void LayerMask::SetNames(const std::vector<std::pair<int, std::string>>& names) {
    // Filled apart from the live table, so a throw midway leaves the old names. If a layer is
    // listed twice, the later name wins.
    std::array<std::string, kLayers> next;
    for (const auto& [layer, name] : names) {
        if (layer < 0 || layer >= kLayers)
            throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0-31");
        next[static_cast<size_t>(layer)] = name;
    }
    Names() = std::move(next);
}

int LayerMask::NameToLayer(const std::string& name) {
    // Without this test an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& n = Names();
    for (int i = 0; i < kLayers; ++i)
        if (name == n[static_cast<size_t>(i)]) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayers) return "";
    return Names()[static_cast<size_t>(layer)];
}

}  // namespace engine
