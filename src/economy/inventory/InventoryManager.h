#pragma once
// The inventory registry: the six items by key, and the keys of the booster kinds.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "economy/inventory/InventoryItem.h"
#include "session/BoostType.h"

namespace Core::Inventory {

class InventoryManager {
  public:
    static constexpr const char* MoreMoveItem = "MoreMoveItem";
    static constexpr const char* HammerItem = "HammerItem";
    static constexpr const char* Heart = "Heart";
    static constexpr const char* SpiralBooster = "SpiralBooster";
    static constexpr const char* FlowerBooster = "FlowerBooster";
    static constexpr const char* MulticolorBooster = "MulticolorBooster";

    using Constructor = std::function<std::unique_ptr<InventoryItem>()>;
    static const std::map<std::string, Constructor>& InventoryConstructors();

    static bool ContainsKey(const std::string& name);
    /// A new item for a known key, else null.
    static std::unique_ptr<InventoryItem> GetItemTypeByName(const std::string& name);
    /// The price of `counter` units of the item; nullopt for an unknown key or a price that
    /// cannot be charged (not finite, negative or not whole).
    static std::optional<int> CalculatePrice(const std::string& name, int counter);
    /// "" for None and any value outside the five boosters.
    static std::string GetInventoryKeyByBoostType(BoostType boostType);
    /// Flower for any key that is not a booster's.
    static BoostType GetBoostTypeByInventoryKey(const std::string& key);
};

}  // namespace Core::Inventory
