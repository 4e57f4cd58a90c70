#pragma once
// Role of an item whose blast direction is given by whoever creates it (the striped ball made
// by a long chain takes the stripe kind chosen while the chain was dragged).
#include "board/StripeKind.h"

class IStripeKind {
  public:
    virtual ~IStripeKind() = default;
    virtual void SetType(StripeKind t) = 0;
};
