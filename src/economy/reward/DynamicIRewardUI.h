#pragma once
// A reward drawn inside another dialog (a day of the login calendar): picture "Reward" and text
// "Amount". The picture always stands originSize tall; the whole element is then scaled to the
// size asked for.
#include "economy/reward/RewardDetail.h"
#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Core::Reward {

class DynamicIRewardUI : public engine::Component {
  public:
    static constexpr float originSize = 150.0f;

    /// Shows `detail` at `size` (reference pixels tall).
    void UpdateUI(const RewardDetail& detail, float size);

    engine::Image* picture() const { return picture_; }
    engine::Text* amountText() const { return amount_; }

    void Awake() override;

  private:
    engine::Image* picture_ = nullptr;
    engine::Text* amount_ = nullptr;
};

}  // namespace Core::Reward
