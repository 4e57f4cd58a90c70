#pragma once
// Flower boosters: lilies that turn balls into striped ones.
#include "economy/inventory/InventoryItem.h"

namespace Core::Inventory {

class FlowerBooster : public InventoryItem {
  public:
    FlowerBooster();
};

}  // namespace Core::Inventory
