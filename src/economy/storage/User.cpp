/*
 * Keeps the player's name, title and two currencies, each with a running weekly amount. Changes
 * are held at zero or above and saved, and coin changes are then announced through OnCoinsChanged.
 * The Set methods leave the weekly amounts alone, while the Update methods apply the delta to
 * both.
 */
#include "economy/storage/User.h"

#include <algorithm>

#include "economy/storage/DataManager.h"

namespace Core::Storage {

// CoinsWeek copies Coins, which works because Coins is declared first and so initialised first.
User::User() : Coins(DataManager::Tuning().DefaultCoins), CoinsWeek(Coins) {}

void User::SetName(const std::string& name) {
    Name = name;
    Save();
}

void User::SetTitle(const std::string& title) {
    Title = title;
    Save();
}

void User::SetCoins(double coins) {
    Coins = std::max(0.0, coins);
    Save();
    OnCoinsChanged.Invoke(Coins, CoinsWeek);
}

// Each amount is clamped by itself: with 100 coins and 30 for the week, a delta of -50 leaves 50
// and 0.
void User::UpdateCoins(double delta) {
    Coins = std::max(0.0, Coins + delta);
    CoinsWeek = std::max(0.0, CoinsWeek + delta);
    Save();
    OnCoinsChanged.Invoke(Coins, CoinsWeek);
}

void User::SetGems(double gems) {
    Gems = gems > 0 ? gems : 0;
    Save();
}

void User::UpdateGems(double delta) {
    Gems = std::max(0.0, Gems + delta);
    GemsWeek = std::max(0.0, GemsWeek + delta);
    Save();
}

void User::ResetWeekWallet() {
    CoinsWeek = 0;
    GemsWeek = 0;
    Save();
}

void User::VisitFields(RecordFields& f) {
    f.Field("Name", Name);
    f.Field("Title", Title);
    f.Field("Coins", Coins);
    f.Field("CoinsWeek", CoinsWeek);
    f.Field("Gems", Gems);
    f.Field("GemsWeek", GemsWeek);
}

void User::Save() const {
    DataManager::Save(*this);
}

}  // namespace Core::Storage
