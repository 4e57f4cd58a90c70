#pragma once
// The booster shop, one dialog for the five boosters: three packages bought with coins, or one
// unit for watching a rewarded ad within the booster's daily allowance.
#include <array>
#include <string>

#include "economy/dialogs/BaseDialog.h"

namespace engine {
class Text;
}
namespace Core::AdsManager {
class ButtonAds;
}

namespace Core::Shop {

class ItemPackage;

class ShopDialog : public Common::BaseDialog {
  public:
    static inline ShopDialog* Instance = nullptr;
    /// The scene's shop, found under "CanvasGlobal" even before it first woke.
    static ShopDialog* Find();

    std::array<ItemPackage*, 3> itemPackages{};
    std::array<int, 3> packagesCounter{1, 5, 10};
    int currentSelectedPackage = 0;
    /// The inventory key on sale.
    std::string itemType;

    /// Opens the shop for one booster's key.
    void Show(const std::string& key);
    /// Coins for package `i` of the booster on sale.
    int GetPackagePrice(int i) const;
    void Buy();
    void WatchAds();
    void SelectPackage(int i);

    AdsManager::ButtonAds* btnAds() const { return btnAds_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

  protected:
    void BuildContent(engine::GameObject* panel) override;
    engine::Vector2 PanelSize() const override { return {980, 1200}; }

  private:
    AdsManager::ButtonAds* btnAds_ = nullptr;
    engine::Text* subTitle_ = nullptr;
};

}  // namespace Core::Shop
