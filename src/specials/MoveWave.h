#pragma once
// The push of one item by a blast: its visual child slides out to a target and springs back over
// `duration`, drawn above the board meanwhile; the physics body stays where it is. The push is
// stepped in the item's own Update rather than by a routine of its own: a blast pushes every ball
// around it at once, and a board's worth of routines started together would grow the routine
// tables in play.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Transform;
}

class IHighlightableComponent;

class MoveWave : public engine::Component {
  public:
    IHighlightableComponent* iHighlightableComponent = nullptr;
    /// True while a push runs.
    bool animationGoing = false;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    /// The item's push component, added on first use for items whose template has none.
    static MoveWave* Of(engine::GameObject* item);

    /// The push from local point `pos1` to `pos2` (the item's own space), starting after
    /// `delayBetweenWaves` × `row` seconds. A push still running is ended first.
    void StartMove(engine::Vector2 pos1, engine::Vector2 pos2, int row, float delayBetweenWaves,
                   float duration);
    void AnimFinished() { animationGoing = false; }

    /// Where a push from `pos1` to `pos2` has the visual at `fraction` (0 … 1) of its time: out
    /// to the target by half time, back by the end, easing in and out at each end.
    static engine::Vector2 PushAt(engine::Vector2 pos1, engine::Vector2 pos2, float fraction);

  private:
    /// Puts the visual back and gives the sprites their drawing layers back.
    void Settle();
    enum class Stage { Idle, Delayed, Moving };
    Stage stage_ = Stage::Idle;
    /// Delayed: the push starts once the clock reaches `startAt_`, in a later frame than
    /// `startFrame_` (a wait never ends in the frame it began).
    double startAt_ = 0;
    long startFrame_ = 0;
    /// Moving: when it began.
    double start_ = 0;
    float duration_ = 0;
    engine::Vector2 origin_, target_;
    engine::Transform* visual_ = nullptr;
};
