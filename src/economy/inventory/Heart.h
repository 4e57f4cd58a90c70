#pragma once
// Hearts (lives); an added heart is capped at the tuning's MaxHeart.
#include "economy/inventory/InventoryItem.h"

namespace Core::Inventory {

class Heart : public InventoryItem {
  public:
    Heart();
};

}  // namespace Core::Inventory
