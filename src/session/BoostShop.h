#pragma once
// A booster purchase panel of the play scene's menus: one booster kind on offer at a time, its
// picture, description, pack size and price; buying pays in coins through the menu it sits on
// (AnimationManager::BuyBoost, which opens the coin shop when the coins are short). The offers
// are the settings asset's boostProducts, indexed by BoostType; a kind the asset leaves out is
// offered as one booster at its shop price.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "session/BoostProduct.h"
#include "session/BoostType.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class BoostShop : public engine::Component {
  public:
    /// One panel per booster kind, indexed by BoostType.
    std::vector<engine::Ref<engine::GameObject>> boosts;
    engine::Text* description = nullptr;
    engine::Text* price = nullptr;
    /// The pack size on offer.
    int count = 0;
    BoostType boostType = BoostType::None;
    /// Indexed by BoostType.
    std::vector<BoostProduct> boostProducts;

    /// The scene's panel ("BoostShop" under "CanvasGlobal"), even before it first woke.
    static BoostShop* Find();
    /// Shows the panel of `type` and its offer.
    void SetBoost(BoostType type);
    /// Buys the offer at the price its text shows (the argument is not used).
    void BuyBoost(engine::Button* button);

    void Awake() override;

  private:
    void Build();
    void FillProducts();
};
