/*
 * Ties the multicolor booster's key to its stock, price and ad-view members by passing them all to
 * InventoryItem.
 */
#include "economy/inventory/MulticolorBooster.h"

namespace Core::Inventory {

using Storage::GameRemoteConfig;
using Storage::ShopInventory;
using Storage::UserInventory;

// The key repeats the text of InventoryManager::MulticolorBooster, so a rename has to change both.
MulticolorBooster::MulticolorBooster()
    : InventoryItem(
          {"MulticolorBooster", "Inventory/multicolor_booster",
           &UserInventory::MulticolorBoosterCounter, &UserInventory::AddMulticolorBooster,
           &GameRemoteConfig::MulticolorBoosterPrice, &ShopInventory::MulticolorBoosterAdsViewed,
           &ShopInventory::ViewMulticolorBoosterAds,
           &GameRemoteConfig::MaxMulticolorBoosterAdsPerDay, "multicolor_shop_package"}) {}

}  // namespace Core::Inventory
