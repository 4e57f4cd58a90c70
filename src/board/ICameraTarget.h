#pragma once
// Role of a board object the play camera may follow: diamonds first, then boxes and key holders.
// Every object of this role is known to the camera from its creation to its destruction, so the
// camera finds its candidates without searching the scene each frame.
#include <vector>

#include "engine/Registry.h"

class ICameraTarget {
  public:
    /// Diamonds are followed while any is left: a rank of 0. Big nested boxes (1), nested boxes
    /// (2) and key holders (3) are followed together, in that order, once no diamond is left.
    static constexpr int DiamondRank = 0;
    static constexpr int BigNestedRank = 1;
    static constexpr int NestedRank = 2;
    static constexpr int KeyHolderRank = 3;

    ICameraTarget();
    virtual ~ICameraTarget() = default;
    ICameraTarget(const ICameraTarget&) = delete;
    ICameraTarget& operator=(const ICameraTarget&) = delete;

    virtual int CameraTargetRank() const = 0;
    /// The level's start: the followed object begins its fall once play has begun.
    virtual void StartFall() {}

    /// Every object of this role that exists, in creation order.
    static const std::vector<ICameraTarget*>& All();

  private:
    engine::Registry<ICameraTarget>::Entry registry_;
};
