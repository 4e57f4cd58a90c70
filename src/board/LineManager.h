#pragma once
// Grows the chain and draws it: each joint gets a connector bar from the pool; a ball too far
// from the chain's end joins through a bridging path of group balls.
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
class IHighlightableComponent;

class LineManager {
  public:
    /// Joints closer than this link directly.
    static constexpr float kDirectJoint = 2.0f;

    /// Adds `item` to `selectedList` (the chain) unless it is in it already.
    void AddPoint(IHighlightableComponent* item, std::optional<engine::Vector3> lastPos,
                  std::vector<IHighlightableComponent*>& selectedList, bool fromAddRange = false);
    /// Bridges the gap to `item` through a path of group balls from the nearest chain ball.
    void AddRange(IHighlightableComponent* item,
                  std::vector<IHighlightableComponent*>& selectedList);
    /// Switches every connector off (back to the pool).
    void Clear();

    /// Rotation (degrees) of a connector from `from` to `to`: 0 when level, ±90 when upright.
    static float ConnectorAngle(engine::Vector2 item, engine::Vector2 lastPos);

    std::vector<engine::Ref<engine::GameObject>> lines;
};
