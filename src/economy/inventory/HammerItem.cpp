/*
 * Describes the hammer as one row of record members, leaving the work on them to InventoryItem.
 */
#include "economy/inventory/HammerItem.h"

namespace Core::Inventory {

using Storage::GameRemoteConfig;
using Storage::ShopInventory;
using Storage::UserInventory;

// Name and icon path share a type, so swapping them would still compile.
HammerItem::HammerItem()
    : InventoryItem({"HammerItem", "Inventory/hammer_item", &UserInventory::HammerItemCounter,
                     &UserInventory::AddHammerItem, &GameRemoteConfig::HammerItemPrice,
                     &ShopInventory::HammerItemAdsViewed, &ShopInventory::ViewHammerItemAds,
                     &GameRemoteConfig::MaxHammerItemAdsPerDay, "hammer_shop_package"}) {}

}  // namespace Core::Inventory
