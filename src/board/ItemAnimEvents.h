#pragma once
// Relays the destroy-animation event of an item's visual to its Item.
#include "engine/Component.h"

class Item;

class ItemAnimEvents : public engine::Component {
  public:
    engine::Ref<Item> item;

    void Awake() override;
    void Serialize(engine::Fields& f) override;
    void SetAnimationDestroyingFinished();
};
