#pragma once
// Idle hints: once the board has come to rest and the player does nothing, the outlines of a
// possible chain pulse; a board with no chain among the visible items goes to the session's
// no-match check (hammer offer or reshuffle). A started chain stops the loop; the next settled
// move starts it again.
#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

class Camera2DFollow;
class IColorableComponent;

class TipsManager : public engine::Component {
  public:
    /// Idle time before the board is first looked at, after a restart of the loop.
    static constexpr float kStartDelay = 2.0f;
    /// Pause between two looks at the board.
    static constexpr float kPause = 2.0f;
    /// Time between finding a hint and pulsing it.
    static constexpr float kShowDelay = 5.0f;
    /// Room the lists keep beyond twice the level's first items.
    static constexpr size_t kListRoom = 64;
    /// A body faster than this (units/s) means the board is still moving.
    static constexpr float kMovingSpeed = 0.1f;

    /// The play camera, taken from the main camera at start.
    Camera2DFollow* camera2DFollow = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// Stops the loop and starts it anew.
    void CheckItems();
    /// Stops the loop; pulses already running play to their end.
    void StopTips();

  private:
    engine::Routine HintLoop();
    /// True while a body of the snapshot moves faster than kMovingSpeed.
    bool BoardMoving() const;
    /// Fills tips_ with the first linkable group of more than two visible items.
    void FindHint();
    Camera2DFollow* PlayCamera();

    std::vector<engine::Ref<IColorableComponent>> snapshot_;
    std::vector<IColorableComponent*> snapshotScratch_;
    std::vector<engine::Ref<IColorableComponent>> tips_;
    /// Kept between looks, so that looking for a hint allocates nothing once they have grown.
    std::vector<IColorableComponent*> visible_, group_, reach_;
    engine::EventToken selectionToken_ = 0;
    engine::EventToken nextMoveToken_ = 0;
};
