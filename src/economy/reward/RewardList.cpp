/*
 * Fills the two reward tables once, in the private constructor, and hands out entries by checked
 * index. Callers get the shared instance as a const reference, so they can read the tables but not
 * change them.
 */
#include "economy/reward/RewardList.h"

#include "economy/currency/CurrencyManager.h"
#include "economy/inventory/InventoryManager.h"

namespace Core::Reward {

using Currency::CurrencyManager;
using Inventory::InventoryManager;

const RewardList& RewardList::getInstance() {
    static const RewardList list;
    return list;
}

// Position is the key in both tables, so inserting or reordering entries shifts what a stored
// counter points at. For example, index 5 of the login table is day 6 and pays 2000 coins.
RewardList::RewardList()
    : DailyLoginRewards{
          {InventoryManager::HammerItem, 1},        {CurrencyManager::Coins, 500},
          {InventoryManager::MoreMoveItem, 1},      {CurrencyManager::Coins, 1000},
          {InventoryManager::SpiralBooster, 1},     {CurrencyManager::Coins, 2000},
          {InventoryManager::MulticolorBooster, 2},
      },
      SpinnerRewards{
          {InventoryManager::HammerItem, 1},
          {CurrencyManager::Coins, 2000, "Currency/coins_2"},
          {InventoryManager::MulticolorBooster, 1},
          {InventoryManager::MoreMoveItem, 1},
          {InventoryManager::FlowerBooster, 1},
          {CurrencyManager::Coins, 1000, "Currency/coins_1"},
          {InventoryManager::SpiralBooster, 1},
          {CurrencyManager::Coins, 100},
          {InventoryManager::HammerItem, 2},
          {InventoryManager::MoreMoveItem, 2},
          {CurrencyManager::Coins, 5000, "Currency/coins_3"},
          {InventoryManager::FlowerBooster, 2},
      } {}

std::optional<RewardDetail> RewardList::At(const std::vector<RewardDetail>& table, int index) {
    // The range test must precede the cast, which would turn -1 into a huge offset. With seven
    // entries, 6 is the last index served and 7 gives nullopt.
    if (index < 0 || index >= static_cast<int>(table.size())) return std::nullopt;
    return table[static_cast<size_t>(index)];
}

}  // namespace Core::Reward
