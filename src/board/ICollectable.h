#pragma once
// Role of a board object that the player collects (diamonds).
class ICollectable {
  public:
    virtual ~ICollectable() = default;
    virtual bool IsCollected() = 0;
    virtual void Collect() = 0;
};
