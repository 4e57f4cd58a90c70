#pragma once
// Marker of special items (striped balls, bombs, boxes...): a chain that holds one fires it.
class ISpecial {
  public:
    virtual ~ISpecial() = default;
};
