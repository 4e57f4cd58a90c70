#pragma once
// Role of an item whose blast direction is given by whoever creates it (the striped ball made
// by a long chain takes the stripe kind chosen while the chain was dragged).
class IStripeKind {
  public:
    virtual ~IStripeKind() = default;
    /// 0 row, 1 column, 2 cross, 3 star.
    virtual void SetType(int t) = 0;
};
