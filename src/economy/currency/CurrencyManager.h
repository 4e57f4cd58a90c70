#pragma once
// The currency registry and the one path that changes the wallet.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "economy/currency/IReward.h"

namespace Core::Currency {

class CurrencyManager {
  public:
    static constexpr const char* Coins = "Coins";
    /// A gems reward is paid in coins.
    static constexpr const char* Gems = "Gems";

    using Constructor = std::function<std::unique_ptr<IReward>()>;
    static const std::map<std::string, Constructor>& CurrencyConstructors();

    /// User.UpdateCoins(coinsChanged); with `updateCoinsBox` the map's coins box bumps. Refused
    /// before the records are loaded.
    static void UpdateCoins(double coinsChanged, bool updateCoinsBox);
    static void SetCoins(double newCoins, bool updateCoinsBox);
    static void UpdateGems(double newGems);

    static bool ContainsKey(const std::string& name);
    /// A new currency for a known name, else null.
    static std::unique_ptr<IReward> GetCurrencyTypeByName(const std::string& name);

    /// A price as shown or configured: a whole, non-negative number of coins. Anything else
    /// (empty, letters, a fraction, a sign, too large) is no price at all.
    static std::optional<int> ParsePrice(std::string_view text);
    /// A computed price that can be charged: finite, non-negative and whole.
    static std::optional<int> ValidPrice(double price);
};

}  // namespace Core::Currency
