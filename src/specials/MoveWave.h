#pragma once
// The push of one item by a blast: its visual child slides out to a target and springs back over
// `duration`, drawn above the board meanwhile; the physics body stays where it is.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class IHighlightableComponent;

class MoveWave : public engine::Component {
  public:
    IHighlightableComponent* iHighlightableComponent = nullptr;
    /// True while a push runs.
    bool animationGoing = false;

    void Awake() override;
    void OnDisable() override;

    /// The item's push component, added on first use for items whose template has none.
    static MoveWave* Of(engine::GameObject* item);

    /// The push from local point `pos1` to `pos2` (the item's own space), starting after
    /// `delayBetweenWaves` × `row` seconds. A push still running is ended first.
    void StartMove(engine::Vector2 pos1, engine::Vector2 pos2, int row, float delayBetweenWaves,
                   float duration);
    engine::Routine FlyToCoroutine(engine::Vector2 pos1, engine::Vector2 pos2, int row,
                                   float delayBetweenWaves, float duration);
    void AnimFinished() { animationGoing = false; }

    /// Where a push from `pos1` to `pos2` has the visual at `fraction` (0 … 1) of its time: out
    /// to the target by half time, back by the end, easing in and out at each end.
    static engine::Vector2 PushAt(engine::Vector2 pos1, engine::Vector2 pos2, float fraction);

  private:
    /// Puts the visual back and gives the sprites their drawing layers back.
    void Settle();
    engine::RoutineHandle running_;
    engine::Vector2 origin_;
};
