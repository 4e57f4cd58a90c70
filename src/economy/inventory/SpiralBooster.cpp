/*
 * Binds the spiral booster to its own counter, adder, price and ad limit, all handed to the base
 * class.
 */
#include "economy/inventory/SpiralBooster.h"

namespace Core::Inventory {

using Storage::GameRemoteConfig;
using Storage::ShopInventory;
using Storage::UserInventory;

// Naming another booster's counter here would make the two items share one stock.
SpiralBooster::SpiralBooster()
    : InventoryItem({"SpiralBooster", "Inventory/spiral_booster",
                     &UserInventory::SpiralBoosterCounter, &UserInventory::AddSpiralBooster,
                     &GameRemoteConfig::SpiralBoosterPrice, &ShopInventory::SpiralBoosterAdsViewed,
                     &ShopInventory::ViewSpiralBoosterAds,
                     &GameRemoteConfig::MaxSpiralBoosterAdsPerDay, "spiral_shop_package"}) {}

}  // namespace Core::Inventory
