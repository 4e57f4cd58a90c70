#pragma once
// Spiral bombs bought before a level.
#include "economy/inventory/InventoryItem.h"

namespace Core::Inventory {

class SpiralBooster : public InventoryItem {
  public:
    SpiralBooster();
};

}  // namespace Core::Inventory
