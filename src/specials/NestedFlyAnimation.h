#pragma once
// The flight of a box thrown by a big box: it sails over the board onto an item, growing and
// spinning, replaces the item where it lands, bounces back to size and joins the board.
#include <vector>

#include "board/OrderKeeper.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Collider2D;
}
class IColorableComponent;

class NestedFlyAnimation : public engine::Component {
  public:
    static constexpr float FlightTime = 1.0f;
    static constexpr float LandTime = 1.0f;
    /// Degrees the box turns each frame of its flight.
    static constexpr float SpinPerFrame = 10.0f;
    /// Items this close to the landing spot make way for the box.
    static constexpr float LandRadius = 0.4f;

    /// The item the box lands on.
    engine::Ref<IColorableComponent> itemTarget;
    /// The box's drawing layers, kept while it flies over the board (empty before the first
    /// flight).
    OrderKeeper layerKeeper;

    void Awake() override;
    void OnDisable() override;

    /// Starts the flight to `target`; the first box of a throw flies over the items
    /// (index 0), the second over the board's frame.
    void FlyTo(IColorableComponent* target, int index);
    /// Ends a flight where the box is: its layers back, physics on, the items above woken.
    void FlyStop();
    bool flying() const { return flying_; }

  private:
    engine::Routine Fly(engine::Vector2 to);
    void SetBoardPhysics(bool on);
    bool flying_ = false;
    /// The items at the landing spot, room made in Awake (a few balls fit there).
    std::vector<engine::Collider2D*> landing_;
};
