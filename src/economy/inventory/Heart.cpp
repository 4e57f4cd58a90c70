/*
 * Describes hearts as a row of record members for InventoryItem.
 */
#include "economy/inventory/Heart.h"

namespace Core::Inventory {

using Storage::GameRemoteConfig;
using Storage::ShopInventory;
using Storage::UserInventory;

// With no price and no package prefix, BaseShopItem supplies both: 500 coins and its default
// pictures.
Heart::Heart()
    : InventoryItem({"Heart", "Inventory/heart", &UserInventory::HeartCounter,
                     &UserInventory::AddHeart, nullptr, &ShopInventory::HeartAdsViewed,
                     &ShopInventory::ViewHeartAds, &GameRemoteConfig::MaxHeartAdsPerDay, nullptr}) {
}

}  // namespace Core::Inventory
