#pragma once
// The wallet and the player's name.
#include <string>

#include "economy/storage/RecordFields.h"
#include "engine/Event.h"

namespace Core::Storage {

class User {
  public:
    static constexpr const char* ClassName = "User";

    /// Coins start at the tuning's DefaultCoins, so the tuning must be loaded first.
    User();

    std::string Name = "Player";
    std::string Title;
    double Coins = 0;      ///< never below 0
    double CoinsWeek = 0;  ///< gained this leaderboard week, never below 0
    double Gems = 0;
    double GemsWeek = 0;

    /// Coins and CoinsWeek after every change of coins, for the leaderboard.
    inline static engine::Event<double, double> OnCoinsChanged;

    void SetName(const std::string& name);
    void SetTitle(const std::string& title);
    void SetCoins(double coins);
    void UpdateCoins(double delta);
    void SetGems(double gems);
    void UpdateGems(double delta);
    void ResetWeekWallet();

    void VisitFields(RecordFields& f);

  private:
    void Save() const;
};

}  // namespace Core::Storage
