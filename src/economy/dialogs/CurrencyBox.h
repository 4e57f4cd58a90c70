#pragma once
// An amount with its icon ("Amount" and "Icon"), as the reward and shop screens show prices and
// prizes. The icon always stands iconHeight tall, whatever picture it is given.
#include <memory>

#include "engine/Component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Core::Common {

class CurrencyBox : public engine::Component {
  public:
    float iconHeight = 100.0f;

    /// "Amount" shows the amount in short form (1.5K, 2M).
    void UpdateAmount(double amount);
    void UpdateIcon(std::shared_ptr<engine::Sprite> sprite);
    engine::Text* amountText() const { return amount_; }
    engine::Image* icon() const { return icon_; }

    void Awake() override;
    void Serialize(engine::Fields& f) override;

  private:
    engine::Text* amount_ = nullptr;
    engine::Image* icon_ = nullptr;
};

}  // namespace Core::Common
