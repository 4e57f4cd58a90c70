#pragma once
// The hearts count and countdown inside the hearts shop. On the map, where the full box is in
// view, it hides itself; each showing refreshes it.
#include "economy/inventory/HeartBox.h"

namespace Core::Inventory {

class DialogHeartBox : public HeartBox {
  public:
    void Awake() override;
    void OnEnable() override;

  protected:
    bool IsMapBox() const override { return false; }
};

}  // namespace Core::Inventory
