#pragma once
// The coins count inside the shop dialogs. On the map, where the full box is in view, it hides
// itself; each showing bumps it.
#include "economy/currency/CoinsBox.h"

namespace Core::Currency {

class DialogCoinsBox : public CoinsBox {
  public:
    void Awake() override;
    void OnEnable() override;

  protected:
    bool IsMapBox() const override { return false; }
};

}  // namespace Core::Currency
