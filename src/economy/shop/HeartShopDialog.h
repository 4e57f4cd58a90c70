#pragma once
// The hearts shop: HeartPerAds hearts for a rewarded ad, MaxAdsPerDay times a day.
#include "economy/dialogs/BaseDialog.h"

namespace engine {
class Text;
}
namespace Core::AdsManager {
class ButtonAds;
}

namespace Core::Shop {

class HeartShopDialog : public Common::BaseDialog {
  public:
    static inline HeartShopDialog* Instance = nullptr;
    static HeartShopDialog* Find();

    int AdsViewed = 0;
    int MaxAdsPerDay = 3;
    int HeartPerAds = 1;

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
