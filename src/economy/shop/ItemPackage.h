#pragma once
// One package tile of the booster shop: its picture "Item", the unit count "Counter", the tick
// box "Checkbox" that selects it and the price in "CurrencyBox".
#include <functional>
#include <memory>

#include "engine/Component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine
namespace Core::Common {
class Checkbox;
class CurrencyBox;
}  // namespace Core::Common

namespace Core::Shop {

class ItemPackage : public engine::Component {
  public:
    void InitImgItem(std::shared_ptr<engine::Sprite> sprite);
    /// "{0}" of the units.
    void InitCounter(int n);
    void InitCheckboxState(bool selected);
    void UnCheck();
    /// Runs after every tap on the tick box.
    void InitCheckboxEvent(std::function<void()> action);
    void InitPrice(double price);

    Common::Checkbox* checkbox() const { return checkbox_; }

    void Awake() override;

  private:
    void Build();

    engine::Image* item_ = nullptr;
    engine::Text* counter_ = nullptr;
    Common::Checkbox* checkbox_ = nullptr;
    Common::CurrencyBox* price_ = nullptr;
};

}  // namespace Core::Shop
