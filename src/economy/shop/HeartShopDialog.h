#pragma once
// The hearts shop: HeartPerAds hearts for a rewarded ad, MaxAdsPerDay times a day; the map's
// hearts box opens it while hearts are missing.
#include "economy/shop/AdOfferDialog.h"

namespace Core::Shop {

class HeartShopDialog : public AdOfferDialog {
  public:
    static inline HeartShopDialog* Instance = nullptr;
    static HeartShopDialog* Find() { return FindUnderGlobal(Instance, "HeartShopDialog"); }

    int HeartPerAds = 1;

    void Awake() override;
    void OnDestroy() override;

  protected:
    void BuildContent(engine::GameObject* panel) override;
    void ShowPackage() override;
    int ViewedToday(const Storage::DataManager& records) const override;
    const char* TapEvent() const override { return "btn_shop_hearts_watch_ads"; }
    const char* RewardEvent() const override { return "ads_rewarded_heart_shop"; }
    Pay Payment() const override;
    Reward::RewardDetail Earned() const override;
    void RefreshBoxes() override;
};

}  // namespace Core::Shop
