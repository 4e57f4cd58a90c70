/*
 * Describes the flower booster as one row of record members, through which InventoryItem does the
 * reading, pricing and claiming.
 */
#include "economy/inventory/FlowerBooster.h"

namespace Core::Inventory {

using Storage::GameRemoteConfig;
using Storage::ShopInventory;
using Storage::UserInventory;

// The row is filled by position, so its order must match Row's fields.
FlowerBooster::FlowerBooster()
    : InventoryItem({"FlowerBooster", "Inventory/flower_booster",
                     &UserInventory::FlowerBoosterCounter, &UserInventory::AddFlowerBooster,
                     &GameRemoteConfig::FlowerBoosterPrice, &ShopInventory::FlowerBoosterAdsViewed,
                     &ShopInventory::ViewFlowerBoosterAds,
                     &GameRemoteConfig::MaxFlowerBoosterAdsPerDay, "flower_shop_package"}) {}

}  // namespace Core::Inventory
