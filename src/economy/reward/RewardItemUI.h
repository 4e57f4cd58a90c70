#pragma once
// One tile of the reward pop-up: the reward's picture over a ring of light, its amount below.
// Its children: text "TextAmount", image "RewardImage" and the light effects "RewardEffect/Circle",
// "RewardEffect/LightAround/Star" and "RewardEffect/LightAround/Circle".
#include "economy/reward/RewardDetail.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Core::Reward {

class RewardItemUI : public engine::Component {
  public:
    /// The tile template laid out in code under `parent`.
    static RewardItemUI* Create(engine::GameObject* parent);
    /// The amount text for `amount`: "" for exactly 1, else its short form (2K).
    static std::string AmountText(double amount);

    /// Shows `detail`: its picture and amount.
    void Fill(const RewardDetail& detail);
    /// Hides the picture and flies coins from it to the wallet.
    void RunCoinAnimation();
    /// Hides the picture and flies a heart from it to the wallet.
    void RunHeartAnimation();

    engine::Text* amountText() const { return amount_; }
    engine::Image* rewardImage() const { return image_; }

    void Awake() override;

  private:
    engine::Text* amount_ = nullptr;
    engine::Image* image_ = nullptr;
};

}  // namespace Core::Reward
