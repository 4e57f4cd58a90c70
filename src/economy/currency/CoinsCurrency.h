#pragma once
// The coins: a view over User.Coins.
#include "economy/currency/IReward.h"

namespace Core::Currency {

class CoinsCurrency : public IReward {
  public:
    std::string Name() const override { return "Coins"; }
    std::string Category() const override { return "CatCurrency"; }
    std::string SpritePath() const override { return "Currency/coins_1"; }
    bool IsEnough() const override { return Amount() > 0; }
    /// Owning exactly `compare` coins is enough.
    bool IsEnough(double compare) const override { return compare <= Amount(); }
    /// User.Coins; 0 before the records are loaded.
    double Amount() const override;
    void Claim(double amount) override;
    /// Bumps the map's coins box.
    void UpdateComponentUIRelate() override;
};

}  // namespace Core::Currency
