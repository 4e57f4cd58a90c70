/*
 * Counts watched ads per shop offer and saves after each change. The public View methods pass
 * their own counter by reference to View, which adds one and saves the whole record. Nothing here
 * checks a limit or the date, so callers must do both.
 */
#include "economy/storage/ShopInventory.h"

#include "economy/storage/DataManager.h"

namespace Core::Storage {

// The counter must be a member of this object, because Save writes the object's fields; a local
// would be raised and lost.
void ShopInventory::View(int& counter) {
    counter += 1;
    Save();
}

void ShopInventory::ViewCoinsAds() {
    View(CoinsAdsViewed);
}
void ShopInventory::ViewHammerItemAds() {
    View(HammerItemAdsViewed);
}
void ShopInventory::ViewMoreMoveItemAds() {
    View(MoreMoveItemAdsViewed);
}
void ShopInventory::ViewFlowerBoosterAds() {
    View(FlowerBoosterAdsViewed);
}
void ShopInventory::ViewSpiralBoosterAds() {
    View(SpiralBoosterAdsViewed);
}
void ShopInventory::ViewMulticolorBoosterAds() {
    View(MulticolorBoosterAdsViewed);
}
void ShopInventory::ViewHeartAds() {
    View(HeartAdsViewed);
}

// Clears all seven counters before a single Save. A new offer's counter must join this chain, or
// it would carry over to the next day.
void ShopInventory::ResetDataOnNewDay() {
    CoinsAdsViewed = HammerItemAdsViewed = MoreMoveItemAdsViewed = FlowerBoosterAdsViewed =
        SpiralBoosterAdsViewed = MulticolorBoosterAdsViewed = HeartAdsViewed = 0;
    Save();
}

void ShopInventory::VisitFields(RecordFields& f) {
    f.Field("CoinsAdsViewed", CoinsAdsViewed);
    f.Field("HammerItemAdsViewed", HammerItemAdsViewed);
    f.Field("MoreMoveItemAdsViewed", MoreMoveItemAdsViewed);
    f.Field("FlowerBoosterAdsViewed", FlowerBoosterAdsViewed);
    f.Field("SpiralBoosterAdsViewed", SpiralBoosterAdsViewed);
    f.Field("MulticolorBoosterAdsViewed", MulticolorBoosterAdsViewed);
    f.Field("HeartAdsViewed", HeartAdsViewed);
}

void ShopInventory::Save() const {
    DataManager::Save(*this);
}

}  // namespace Core::Storage
