/*
 * Declares one saved record with a counter per shop offer, each starting at zero. Callers raise a
 * counter through its View method and clear them all together at a new day; both save, while
 * writing a counter directly does not.
 */
#pragma once
// Rewarded ads watched today, per shop offer.
#include "economy/storage/RecordFields.h"

namespace Core::Storage {

class ShopInventory {
  public:
    static constexpr const char* ClassName = "ShopInventory";

    int CoinsAdsViewed = 0;
    int HammerItemAdsViewed = 0;
    int MoreMoveItemAdsViewed = 0;
    int FlowerBoosterAdsViewed = 0;
    int SpiralBoosterAdsViewed = 0;
    int MulticolorBoosterAdsViewed = 0;
    int HeartAdsViewed = 0;

    void ViewCoinsAds();
    void ViewHammerItemAds();
    void ViewMoreMoveItemAds();
    void ViewFlowerBoosterAds();
    void ViewSpiralBoosterAds();
    void ViewMulticolorBoosterAds();
    void ViewHeartAds();
    void ResetDataOnNewDay();

    void VisitFields(RecordFields& f);

  private:
    void View(int& counter);
    void Save() const;
};

}  // namespace Core::Storage
