#pragma once
// The coins shop: CoinsPerAds coins for a rewarded ad, MaxAdsPerDay times a day.
#include "economy/dialogs/BaseDialog.h"

namespace engine {
class Text;
}
namespace Core::AdsManager {
class ButtonAds;
}

namespace Core::Shop {

class CoinsShopDialog : public Common::BaseDialog {
  public:
    static inline CoinsShopDialog* Instance = nullptr;
    static CoinsShopDialog* Find();

    int AdsViewed = 0;
    int MaxAdsPerDay = 3;
    double CoinsPerAds = 500;

    /// Re-reads today's ads and opens.
    void Show();
    void WatchAds();

    AdsManager::ButtonAds* btnAds() const { return btnAds_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    void BuildContent(engine::GameObject* panel) override;
    engine::Vector2 PanelSize() const override { return {880, 1000}; }

  private:
    void Refresh();

    AdsManager::ButtonAds* btnAds_ = nullptr;
    engine::Text* description_ = nullptr;
};

}  // namespace Core::Shop
