#pragma once
// The coins shop: CoinsPerAds coins for a rewarded ad, MaxAdsPerDay times a day; the map's coins
// box opens it.
#include "economy/shop/AdOfferDialog.h"

namespace Core::Shop {

class CoinsShopDialog : public AdOfferDialog {
  public:
    static inline CoinsShopDialog* Instance = nullptr;
    static CoinsShopDialog* Find() { return FindUnderGlobal(Instance, "CoinsShopDialog"); }

    double CoinsPerAds = 500;

    void Awake() override;
    void OnDestroy() override;

  protected:
    void BuildContent(engine::GameObject* panel) override;
    void ShowPackage() override;
    int ViewedToday(const Storage::DataManager& records) const override;
    const char* TapEvent() const override { return "btn_shop_coins_watch_ads"; }
    const char* RewardEvent() const override { return "ads_rewarded_coins_shop"; }
    Pay Payment() const override;
    Reward::RewardDetail Earned() const override;
    void RefreshBoxes() override;
};

}  // namespace Core::Shop
