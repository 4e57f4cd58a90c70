#pragma once
// Named object layers (0–31) used by physics filtering and queries. The names are the game's:
// it hands them over at start-up (SetNames); until then only layer 0 has a name, "Default".
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class LayerMask {
  public:
    static constexpr int kLayers = 32;

    /// Replaces every layer name: each pair names the layer at its index (0–31); layers left out
    /// have no name. Call on the main thread before anything reads a name. Throws
    /// std::out_of_range for an index outside 0–31, and then changes nothing.
    static void SetNames(const std::vector<std::pair<int, std::string>>& names);

    /// Layer index of a name, -1 when unknown.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    /// Bit mask of the named layers; unknown names are ignored.
    template <class... Names>
    static std::uint32_t GetMask(const Names&... names) {
        std::uint32_t m = 0;
        ((m |= MaskOf(NameToLayer(names))), ...);
        return m;
    }
    static constexpr std::uint32_t Everything = 0xFFFFFFFFu;

  private:
    static std::uint32_t MaskOf(int layer) { return layer < 0 ? 0u : (1u << layer); }
};

}  // namespace engine
