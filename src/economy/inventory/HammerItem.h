#pragma once
// Hammers: the booster that breaks one ball.
#include "economy/inventory/InventoryItem.h"

namespace Core::Inventory {

class HammerItem : public InventoryItem {
  public:
    HammerItem();
};

}  // namespace Core::Inventory
