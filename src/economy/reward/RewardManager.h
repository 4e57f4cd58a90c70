#pragma once
// Turns a reward's name into its kind.
#include <memory>
#include <string>

#include "economy/currency/IReward.h"

namespace Core::Reward {

class RewardManager {
  public:
    static constexpr const char* CatCurrency = "CatCurrency";
    static constexpr const char* CatInventory = "CatInventory";
    static constexpr const char* CatCommonReward = "CatCommonReward";

    /// The first of: a currency of that name, an inventory item of that key, a common reward of
    /// that name. Any other name is paid in coins.
    static std::shared_ptr<Currency::IReward> GetRewardTypeByName(const std::string& name);
};

}  // namespace Core::Reward
