#pragma once
// Extra moves: five more moves for the level.
#include "economy/inventory/InventoryItem.h"

namespace Core::Inventory {

class MoreMoveItem : public InventoryItem {
  public:
    MoreMoveItem();
};

}  // namespace Core::Inventory
