#pragma once
// What the player can be given: the coins and each inventory item. Every reward is a view over
// the save records, made afresh for each lookup, so it never holds a stale amount.
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Core::Currency {

class IReward {
  public:
    virtual ~IReward() = default;

    /// The key of the reward ("Coins", "HammerItem", ...).
    virtual std::string Name() const = 0;
    /// "CatCurrency" or "CatInventory".
    virtual std::string Category() const = 0;
    /// Resource path of the icon.
    virtual std::string SpritePath() const = 0;
    /// The icon, loaded from SpritePath; null when it cannot be read.
    virtual std::shared_ptr<engine::Sprite> GetSprite() const;
    virtual bool IsEnough() const = 0;
    virtual bool IsEnough(double compare) const = 0;
    /// What the player owns now.
    virtual double Amount() const = 0;
    /// Gives the player `amount`. Refused (and logged) while the records are not loaded.
    virtual void Claim(double amount) = 0;
    /// Refreshes the on-screen counter of this reward, if there is one.
    virtual void UpdateComponentUIRelate() = 0;
};

}  // namespace Core::Currency
