/*
 * Maps inventory keys to item objects, prices and boost types. The constructor table is the single
 * list of known keys: ContainsKey and GetItemTypeByName look names up there, and CalculatePrice
 * builds a temporary item from it to ask for a price. A second, smaller table links boost types to
 * keys in both directions.
 */
#include "economy/inventory/InventoryManager.h"

#include <array>
#include <utility>

#include "economy/currency/CurrencyManager.h"
#include "economy/inventory/FlowerBooster.h"
#include "economy/inventory/HammerItem.h"
#include "economy/inventory/Heart.h"
#include "economy/inventory/MoreMoveItem.h"
#include "economy/inventory/MulticolorBooster.h"
#include "economy/inventory/SpiralBooster.h"

namespace Core::Inventory {

namespace {
template <class T>
InventoryManager::Constructor Make() {
    return [] { return std::make_unique<T>(); };
}

// Hearts have a constructor but no boost type, so they have no entry here.
constexpr std::array<std::pair<BoostType, const char*>, 5> kBoostKeys{{
    {BoostType::Flower, InventoryManager::FlowerBooster},
    {BoostType::Multicolor, InventoryManager::MulticolorBooster},
    {BoostType::Spiral, InventoryManager::SpiralBooster},
    {BoostType::Moves, InventoryManager::MoreMoveItem},
    {BoostType::Hammer, InventoryManager::HammerItem},
}};
}  // namespace

const std::map<std::string, InventoryManager::Constructor>&
InventoryManager::InventoryConstructors() {
    // Built on the first call and shared afterwards. Inside this class a bare HammerItem means the
    // key, so the item classes need the Inventory:: prefix.
    static const std::map<std::string, Constructor> constructors{
        {MoreMoveItem, Make<Inventory::MoreMoveItem>()},
        {HammerItem, Make<Inventory::HammerItem>()},
        {Heart, Make<Inventory::Heart>()},
        {SpiralBooster, Make<Inventory::SpiralBooster>()},
        {FlowerBooster, Make<Inventory::FlowerBooster>()},
        {MulticolorBooster, Make<Inventory::MulticolorBooster>()},
    };
    return constructors;
}

bool InventoryManager::ContainsKey(const std::string& name) {
    return InventoryConstructors().contains(name);
}

std::unique_ptr<InventoryItem> InventoryManager::GetItemTypeByName(const std::string& name) {
    auto it = InventoryConstructors().find(name);
    // Each call makes a new item that the caller owns; an unknown name gives null.
    return it == InventoryConstructors().end() ? nullptr : it->second();
}

std::optional<int> InventoryManager::CalculatePrice(const std::string& name, int counter) {
    auto item = GetItemTypeByName(name);
    if (!item) return std::nullopt;
    // The discounted price still passes through ValidPrice, so a known name alone does not
    // guarantee the raw figure.
    return Currency::CurrencyManager::ValidPrice(item->GetPrice(counter));
}

std::string InventoryManager::GetInventoryKeyByBoostType(BoostType boostType) {
    for (auto [type, key] : kBoostKeys)
        if (type == boostType) return key;
    // Reached when a type has no entry in the table.
    return "";
}

BoostType InventoryManager::GetBoostTypeByInventoryKey(const std::string& key) {
    for (auto [type, name] : kBoostKeys)
        if (key == name) return type;
    // A key without an entry, Heart included, also yields Flower, so the result does not tell
    // whether the key was found.
    return BoostType::Flower;
}

}  // namespace Core::Inventory
