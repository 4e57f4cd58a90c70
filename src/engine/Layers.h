#pragma once
// Named object layers (0–31) used by physics filtering and queries.
#include <cstdint>
#include <string>

namespace engine {

class LayerMask {
  public:
    /// Layer index of a name, -1 when unknown. Names: "Default" 0, "TransparentFX" 1,
    /// "Ignore Raycast" 2, "Water" 4, "UI" 5, "Item" 8, "Border" 9, "Level" 10, "Effects" 11,
    /// "Diamond" 12, "Box" 13.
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
