#pragma once
// The collection line of the diamond target: a diamond that touches it is collected. It also
// decides which way up the board is played: a line above the targets turns the board over.
//
// Its object carries the tag "chain" and a drawing (a sprite or a tiled polygon) whose width
// sizes the trigger the line adds to itself.
#include <vector>

#include "engine/Component.h"

class Chain : public engine::Component {
  public:
    /// Height of the trigger along the line.
    static constexpr float kThickness = 0.3f;

    /// Adds the trigger and sets the board's direction. Done when the object wakes, before any
    /// part of the level starts, so that the play camera's first choice of target already sees
    /// the direction.
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    /// Camera2DFollow::direction, outright: -1 when the line lies above the first target, else
    /// 1; left as it is when the level has no target.
    void ApplyDirection() const;
    /// What the line compares itself with, in order: the diamonds not yet collected; when there
    /// are none, the big boxes, then the boxes, then the key holders.
    static std::vector<engine::GameObject*> Targets();

  private:
    void AddTrigger();
};
