#pragma once
// Colour bombs bought before a level.
#include "economy/inventory/InventoryItem.h"

namespace Core::Inventory {

class MulticolorBooster : public InventoryItem {
  public:
    MulticolorBooster();
};

}  // namespace Core::Inventory
