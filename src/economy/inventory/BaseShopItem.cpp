/*
 * Prices a purchase so that the percentage off grows with the number of units.
 */
#include "economy/inventory/BaseShopItem.h"

namespace Core::Inventory {

double BaseShopItem::GetPrice(int counter) const {
    if (counter == 1) return GetOriginPrice();
    // With 5 percent per unit, three units at 500 cost 500 * 3 * 0.85 = 1275.
    return GetOriginPrice() * counter * (1 - DiscountPerItem() * counter / 100);
}

}  // namespace Core::Inventory
