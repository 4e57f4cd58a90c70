/*
 * Builds reward objects by name, passes wallet changes on to the loaded records and vets prices.
 * Each change first asks LoadedRecordsFor, which logs and returns null before the load, so nothing
 * is written then. Lookups and price checks touch no records and report failure in their return
 * value.
 */
#include "economy/currency/CurrencyManager.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "economy/currency/CoinsBox.h"
#include "economy/currency/CoinsCurrency.h"
#include "economy/currency/LoadedRecords.h"

namespace Core::Currency {

const std::map<std::string, CurrencyManager::Constructor>& CurrencyManager::CurrencyConstructors() {
    // Both names build the same type, so an object looked up as gems answers Name() with "Coins".
    static const std::map<std::string, Constructor> constructors{
        {Coins, [] { return std::make_unique<CoinsCurrency>(); }},
        {Gems, [] { return std::make_unique<CoinsCurrency>(); }},
    };
    return constructors;
}

namespace {
void RefreshCoinsBox(bool update) {
    if (update && CoinsBox::Instance) CoinsBox::Instance->UpdateUI();
}
}  // namespace

void CurrencyManager::UpdateCoins(double coinsChanged, bool updateCoinsBox) {
    Storage::DataManager* records = LoadedRecordsFor("a change of coins");
    if (!records) return;
    records->User.UpdateCoins(coinsChanged);
    // Comes after the change, since the box reads the balance from the records.
    RefreshCoinsBox(updateCoinsBox);
}

void CurrencyManager::SetCoins(double newCoins, bool updateCoinsBox) {
    Storage::DataManager* records = LoadedRecordsFor("setting the coins");
    if (!records) return;
    records->User.SetCoins(newCoins);
    RefreshCoinsBox(updateCoinsBox);
}

void CurrencyManager::UpdateGems(double newGems) {
    if (Storage::DataManager* records = LoadedRecordsFor("a change of gems"))
        records->User.UpdateGems(newGems);
}

bool CurrencyManager::ContainsKey(const std::string& name) {
    return CurrencyConstructors().contains(name);
}

std::unique_ptr<IReward> CurrencyManager::GetCurrencyTypeByName(const std::string& name) {
    auto it = CurrencyConstructors().find(name);
    return it == CurrencyConstructors().end() ? nullptr : it->second();
}

std::optional<int> CurrencyManager::ParsePrice(std::string_view text) {
    // from_chars accepts a leading minus, so "-0" would otherwise pass as 0.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text such as "12a" parses to 12 but stops before its end, and a number beyond int sets ec;
    // both are refused.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> CurrencyManager::ValidPrice(double price) {
    // 12.0 passes, while 12.5 differs from its floor of 12; the upper bound keeps the cast below
    // within int.
    if (!std::isfinite(price) || price < 0 || price != std::floor(price) ||
        price > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(price);
}

}  // namespace Core::Currency
