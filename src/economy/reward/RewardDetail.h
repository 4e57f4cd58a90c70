#pragma once
// One reward: a kind (coins, an inventory item, a spinner ticket), an amount, and the picture to
// show for it. A detail is a value: the tables hand out copies, so paying a multiple of one never
// changes what the tables show.
#include <memory>
#include <string>

#include "economy/currency/IReward.h"

namespace engine {
class Sprite;
}

namespace Core::Reward {

class RewardDetail {
  public:
    std::shared_ptr<Currency::IReward> RewardType;
    double Amount = 0;
    /// A picture to show instead of the kind's own icon; "" shows the icon.
    std::string SpritePath;
    /// A weight carried with the reward; nothing reads it.
    int Rate = 100;

    RewardDetail(std::shared_ptr<Currency::IReward> kind, double amount);
    /// The kind of `name` (see RewardManager::GetRewardTypeByName), amount 0.
    explicit RewardDetail(const std::string& name);
    RewardDetail(const std::string& name, double amount);
    RewardDetail(const std::string& name, double amount, std::string spritePath);
    RewardDetail(const std::string& name, double amount, int rate);
    RewardDetail(const std::string& name, double amount, std::string spritePath, int rate);

    /// The kind's name ("Coins", "HammerItem", ...).
    std::string Name() const;
    std::string Category() const;
    /// Logs SpritePath, then loads it, or the kind's icon when it is "".
    std::shared_ptr<engine::Sprite> GetSprite() const;
    /// Gives the player Amount of the kind.
    void Claim();
    /// Amount becomes Amount × multiple (this detail keeps it), then it is given.
    void Claim(double multiple);
    /// The kind's on-screen counter refreshes.
    void UpdateComponentUIRelate() const;
};

}  // namespace Core::Reward
