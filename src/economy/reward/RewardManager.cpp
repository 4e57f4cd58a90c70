/*
 * Resolves a reward name by asking three registries in turn and returning the first non-null
 * answer. The order matters only for a name known to more than one of them: the earlier one wins.
 */
#include "economy/reward/RewardManager.h"

#include "economy/currency/CurrencyManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/reward/CommonRewardManager.h"

namespace Core::Reward {

std::shared_ptr<Currency::IReward> RewardManager::GetRewardTypeByName(const std::string& name) {
    if (auto currency = Currency::CurrencyManager::GetCurrencyTypeByName(name)) return currency;
    if (auto item = Inventory::InventoryManager::GetItemTypeByName(name)) return item;
    if (auto common = Common::CommonRewardManager::GetCommonRewardTypeByName(name)) return common;
    return Currency::CurrencyManager::GetCurrencyTypeByName(Currency::CurrencyManager::Coins);
}

}  // namespace Core::Reward
