/*
 * Defines one inventory item entirely through the values its constructor hands to InventoryItem;
 * it adds no behaviour of its own.
 */
#include "economy/inventory/MoreMoveItem.h"

namespace Core::Inventory {

using Storage::GameRemoteConfig;
using Storage::ShopInventory;
using Storage::UserInventory;

// The values are matched by position, so they must stay in this order.
MoreMoveItem::MoreMoveItem()
    : InventoryItem({"MoreMoveItem", "Inventory/moves_item", &UserInventory::MoreMoveItemCounter,
                     &UserInventory::AddMoreMoveItem, &GameRemoteConfig::MovesItemPrice,
                     &ShopInventory::MoreMoveItemAdsViewed, &ShopInventory::ViewMoreMoveItemAds,
                     &GameRemoteConfig::MaxMoreMovingItemAdsPerDay, "more_move_shop_package"}) {}

}  // namespace Core::Inventory
