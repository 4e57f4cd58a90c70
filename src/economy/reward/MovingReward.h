#pragma once
// A reward that stands for another kind and hands every operation on to it. The registry makes
// it without an inner kind: then it is an empty reward (nothing owned, nothing given, no icon).
#include <memory>

#include "economy/currency/IReward.h"

namespace Core::Reward::Common {

class MovingReward : public Currency::IReward {
  public:
    MovingReward() = default;
    explicit MovingReward(std::shared_ptr<Currency::IReward> inner)
        : _rewardImplementation(std::move(inner)) {}

    std::string Name() const override;
    std::string Category() const override;
    std::string SpritePath() const override;
    std::shared_ptr<engine::Sprite> GetSprite() const override;
    bool IsEnough() const override;
    bool IsEnough(double compare) const override;
    double Amount() const override;
    void Claim(double amount) override;
    void UpdateComponentUIRelate() override;

  private:
    std::shared_ptr<Currency::IReward> _rewardImplementation;
};

}  // namespace Core::Reward::Common
