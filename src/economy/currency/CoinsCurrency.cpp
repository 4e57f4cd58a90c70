/*
 * Adapts the coin balance to the reward interface, reading the loaded records and paying through
 * CurrencyManager.
 */
#include "economy/currency/CoinsCurrency.h"

#include "economy/currency/CoinsBox.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/LoadedRecords.h"

namespace Core::Currency {

double CoinsCurrency::Amount() const {
    Storage::DataManager* records = LoadedRecords();
    return records ? records->User.Coins : 0.0;
}

void CoinsCurrency::Claim(double amount) {
    // Pays without a bump; UpdateComponentUIRelate does that when the caller is ready.
    CurrencyManager::UpdateCoins(amount, false);
}

void CoinsCurrency::UpdateComponentUIRelate() {
    if (CoinsBox::Instance) CoinsBox::Instance->UpdateUI();
}

}  // namespace Core::Currency
